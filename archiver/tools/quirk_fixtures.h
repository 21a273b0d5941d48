// The archives of archiver/tests/quirks, made with our LZH writer: each shows
// one way in which a producer's archives (or a self-extracting program around
// them) differ from the common form, and a few refusals beside them.
//
//   os9_level2.lzh           OS-9 LHA: level-2 headers 2 bytes longer than their
//                            size field, one with a header CRC over the real length
//   os9_chain_past_size.lzh  then a header whose chain runs 4 bytes past its size
//   os9_bad_crc.lzh          then one whose CRC covers only the stated size
//   amiga_comment.lzh        Amiga LhA: file comments after a NUL in the name
//   amiga_sfx.run            an Amiga LhA self-extractor: a hunk executable, whose
//                            first bytes are zero, with "-lh5-" in its code, then
//                            the archive, starting with an -lh4- entry
//   amiga_no_archive.run     the same program without an archive after it
//   pmarc_sfx.com            PMarc's self-extracting .com: a "-pms-" self-header
//                            at offset 2 that is no header, the program, then a
//                            PMarc archive (-pm2-, -pm0-)
//   pmarc_sfx_checked.com    the same with a self-header whose checksum holds
//   decoy_sfx.exe            a stub holding checksum-valid headers whose data would
//                            run 2 GB past the file's end, then the archive
//   os2_folders.lzh          LH/2 for OS/2: folders as level-0 entries with the
//                            directory attribute and their extended attributes as
//                            -lh5- data, each followed by its files
//   amiga_empty_folders.lzh  Amiga LhA: empty folders as -lh0- entries of size 0
//                            whose names end in '/'
//   link_without_target.lzh  a level-0 symbolic link without "|target", then an
//                            entry whose level-0 header has no CRC field, then one
//                            with a CRC
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::tools {

struct NamedArchive {
    std::string name;
    std::vector<uint8_t> bytes;
};

// `lh5_stream` packs `plain` with -lh5- and distances below 4 KiB, so that it is
// an -lh4- stream too (archiver/decoders/testdata/small.lh5 and the first 3000
// bytes of mixed.bin).
std::vector<NamedArchive> quirk_archives(const std::vector<uint8_t>& lh5_stream, const std::vector<uint8_t>& plain);

}  // namespace lzh::tools
