#include "archiver/tools/quirk_fixtures.h"

#include "archiver/decoders/crc16.h"
#include "archiver/tools/lzh_writer.h"
#include "archiver/tools/payloads.h"
#include "archiver/tools/pm2_encoder.h"

#include <stdexcept>

namespace lzh::tools {
namespace {

using Bytes = std::vector<uint8_t>;

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
void append(Bytes& out, const std::string& more) { out.insert(out.end(), more.begin(), more.end()); }
void put16(Bytes& out, size_t at, uint32_t x) {
    out[at] = static_cast<uint8_t>(x);
    out[at + 1] = static_cast<uint8_t>(x >> 8);
}
void put32(Bytes& out, size_t at, uint32_t x) {
    put16(out, at, x & 0xFFFF);
    put16(out, at + 2, x >> 16);
}
void put_be32(Bytes& out, uint32_t x) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(x >> shift));
}

EntryToWrite packed(const std::string& method, const std::string& name, const Bytes& stream, const Bytes& plain) {
    EntryToWrite e;
    e.method = method;
    e.name = name;
    e.packed = stream;
    e.original_size = plain.size();
    e.crc = crc16(0, plain.data(), plain.size());
    return e;
}

EntryToWrite stored(const std::string& name, const std::string& text, unsigned level = 0) {
    EntryToWrite e = packed("-lh0-", name, Bytes(text.begin(), text.end()), Bytes(text.begin(), text.end()));
    e.level = level;
    return e;
}

// LHa for UNIX's level-0 area: 'U', a version byte, mtime, mode, uid, gid.
Bytes unix_area(uint16_t mode) {
    Bytes area = {'U', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put32(area, 2, 1600000000);
    put16(area, 6, mode);
    return area;
}

// Levels 0 and 1: the checksum over the base header, after an edit of it.
void seal_level0(Bytes& entry) {
    unsigned sum = 0;
    for (size_t i = 2; i < entry[0] + 2u; ++i) sum += entry[i];
    entry[1] = static_cast<uint8_t>(sum);
}

// Level 2 with a header CRC (type 0x00) right after the file name, which the
// writer puts first: the CRC over `crc_length` bytes of the header.
size_t level2_crc_at(const std::string& name) { return 26 + name.size() + 3 + 1; }
void seal_level2(Bytes& entry, const std::string& name, size_t crc_length) {
    const size_t at = level2_crc_at(name);
    put16(entry, at, 0);
    put16(entry, at, crc16(0, entry.data(), crc_length));
}

// An OS-9 LHA entry: the size field `short_by` bytes short of the real header.
// With `crc`, a header CRC over the real length, or over the stated one when
// `crc_over_stated_size`.
Bytes os9_entry(const std::string& name, const std::string& text, bool crc, size_t short_by,
                bool crc_over_stated_size = false) {
    EntryToWrite e = stored(name, text, 2);
    e.os_id = 'K';
    e.extensions = {{0x50, {0xA4, 0x01}}};
    if (crc) e.extensions.insert(e.extensions.begin(), {0x00, {0, 0}});
    Bytes bytes = lzh_entry(e);
    const size_t real = bytes[0] | (bytes[1] << 8);
    if (real % 256 == 0) throw std::logic_error("a padded level-2 header is no OS-9 header");
    put16(bytes, 0, static_cast<uint32_t>(real - short_by));
    if (crc) seal_level2(bytes, name, crc_over_stated_size ? real - short_by : real);
    return bytes;
}

Bytes archive_of(const std::vector<Bytes>& entries) {
    Bytes out;
    for (const Bytes& e : entries) append(out, e);
    out.push_back(0);
    return out;
}

// An AmigaDOS hunk executable of one code hunk: it begins with zero bytes,
// which must not pass for an archive's end mark, and its code names methods.
Bytes amiga_program() {
    Bytes code = {0x48, 0xE7, 0x3F, 0x3E, 0x41, 0xFA, 0x00, 0x2A, 0x4E, 0xAE, 0xFF, 0xC4, 0x4A, 0x80, 0x67, 0x10};
    append(code, std::string("LhA SFX 2.15\0-lh5-\0-lh4-\0-lhd-\0", 31));
    append(code, Bytes{0x20, 0x3C, 0x00, 0x00, 0x10, 0x00, 0x4C, 0xDF, 0x7C, 0xFC, 0x4E, 0x75});
    while (code.size() % 4) code.push_back(0);
    const uint32_t longwords = static_cast<uint32_t>(code.size() / 4);
    Bytes program;
    for (uint32_t word : {0x3F3u, 0u, 1u, 0u, 0u, longwords, 0x3E9u, longwords}) put_be32(program, word);
    append(program, code);
    put_be32(program, 0x3F2);  // HUNK_END
    return program;
}

// PMarc's self-extracting .com: a 26-byte self-header ("-pms-" at offset 2, the
// program's length where a packed size would be) and the program after it,
// which names PMarc's methods in its text. The program starts with a jump over
// nothing in particular; `checked` gives the self-header a valid checksum.
Bytes pmarc_program(bool checked) {
    Bytes code = {0xBA, 0x40, 0x01, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21};
    append(code, std::string("PMarc SFX -pm2- -pm0- $"));
    EntryToWrite self;
    self.method = "-pms-";
    self.packed = code;
    self.extra = {0xEB, 0x00};
    Bytes program = lzh_entry(self);
    if (!checked) program[1] ^= 0x5A;
    return program;
}

// A header in a stub whose data would run 2 GB past the end of the file.
Bytes decoy_level0() {
    Bytes h = lzh_entry(stored("decoy.txt", ""));
    put32(h, 7, 0x80000000u);
    seal_level0(h);
    return h;
}
Bytes decoy_level2() {
    EntryToWrite e = stored("decoy2.txt", "", 2);
    e.extensions = {{0x00, {0, 0}}};
    Bytes h = lzh_entry(e);
    put32(h, 7, 0x7FFFFFF0u);
    seal_level2(h, e.name, h[0] | (h[1] << 8));
    return h;
}

// LH/2's folder: a level-0 entry with the directory attribute whose data are the
// folder's extended attributes.
EntryToWrite os2_folder(const std::string& name, const Bytes& lh5_stream, const Bytes& plain) {
    EntryToWrite e = packed("-lh5-", name, lh5_stream, plain);
    e.dos_attribute = 0x10;
    return e;
}

}  // namespace

std::vector<NamedArchive> quirk_archives(const Bytes& lh5_stream, const Bytes& plain) {
    std::vector<NamedArchive> out;
    const std::string text = "The archive reads to the end.\r\n";

    out.push_back({"os9_level2.lzh",
                   archive_of({os9_entry("first.txt", text, true, 2), os9_entry("second.txt", "2\n", false, 2)})});
    out.push_back({"os9_chain_past_size.lzh",
                   archive_of({os9_entry("first.txt", text, true, 2), os9_entry("second.txt", "2\n", true, 4)})});
    out.push_back({"os9_bad_crc.lzh",
                   archive_of({os9_entry("first.txt", text, true, 2), os9_entry("second.txt", "2\n", true, 2, true)})});

    EntryToWrite commented = stored(std::string("metadata.txt\0This is a comment on the file.", 43), "M\n");
    EntryToWrite commented1 = stored(std::string("notes.txt\0Read me first", 23), "N\n", 1);
    commented1.os_id = 'A';
    out.push_back({"amiga_comment.lzh", lzh_archive({commented, commented1, stored("plain.txt", "P\n")})});

    Bytes amiga = amiga_program();
    out.push_back({"amiga_no_archive.run", amiga});
    append(amiga, lzh_archive({packed("-lh4-", "data.bin", lh5_stream, plain), stored("readme.txt", text)}));
    out.push_back({"amiga_sfx.run", amiga});

    const Payload words = payloads()[2];
    EntryToWrite pmarc_readme = stored("readme.txt", text);
    pmarc_readme.method = "-pm0-";  // PMarc stores with a method of its own
    const Bytes pmarc = lzh_archive({packed("-pm2-", words.name, encode_pm2(words.bytes), words.bytes), pmarc_readme});
    for (bool checked : {false, true}) {
        Bytes com = pmarc_program(checked);
        append(com, pmarc);
        com.insert(com.end(), 16, 0x1A);  // padding to the last record, as CP/M and DOS tools left it
        out.push_back({checked ? "pmarc_sfx_checked.com" : "pmarc_sfx.com", com});
    }

    Bytes exe = {'M', 'Z'};
    exe.resize(64);
    append(exe, std::string("stub with decoys "));
    append(exe, decoy_level0());
    append(exe, std::string(" more of the stub "));
    append(exe, decoy_level2());
    append(exe, std::string(" end of the stub "));
    append(exe, lzh_archive({stored("inside.txt", text), stored("second.txt", "2\n", 1)}));
    out.push_back({"decoy_sfx.exe", exe});

    EntryToWrite readme = stored("DOCS\\README.TXT", text);
    EntryToWrite note = stored("DOCS\\SUB\\NOTE.TXT", "N\r\n");
    readme.dos_attribute = note.dos_attribute = 0x20;
    out.push_back({"os2_folders.lzh", lzh_archive({os2_folder("DOCS", lh5_stream, plain), readme,
                                                   os2_folder("DOCS\\SUB", lh5_stream, plain), note})});

    EntryToWrite inner = stored("outer/inner/", "", 1);
    inner.os_id = 'A';
    out.push_back({"amiga_empty_folders.lzh", lzh_archive({stored("empty/", ""), inner, stored("file.txt", "F\n")})});

    EntryToWrite link = stored("link", "");
    link.method = "-lhd-";
    link.dos_attribute = 0x10;
    link.extra = unix_area(0xA1FF);
    EntryToWrite second = stored("second", "hello world");
    second.crc_field = false;
    second.dos_attribute = 0x20;
    out.push_back({"link_without_target.lzh", lzh_archive({link, second, stored("third.txt", "3\n")})});
    return out;
}

}  // namespace lzh::tools
