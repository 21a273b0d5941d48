// A link entry guards the folders behind it whatever the letter case a later entry
// spells them in: on Windows "ETC" is the folder "etc", so an entry "ETC\passwd"
// after a link "etc" would be written where the link leads. The archives are made
// here with the LZH writer; the extraction runs on the real disk.
#include "test_support.h"

#include "archiver/decoders/crc16.h"
#include "archiver/tools/lzh_writer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lzh::test {
namespace {

tools::EntryToWrite stored(const std::string& name, const std::string& text) {
    tools::EntryToWrite e;
    e.method = "-lh0-";
    e.name = name;
    e.packed.assign(text.begin(), text.end());
    e.original_size = text.size();
    e.crc = crc16(0, e.packed.data(), e.packed.size());
    e.dos_attribute = 0x20;
    return e;
}

// LHa for UNIX's form of a link: a folder entry named "name|target".
tools::EntryToWrite link(const std::string& name, const std::string& target) {
    tools::EntryToWrite e = stored(name + "|" + target, "");
    e.method = "-lhd-";
    e.dos_attribute = 0x10;
    return e;
}

struct LinkCase {
    const char* link;    // the link entry's name
    const char* behind;  // a later entry's path, through the link in another letter case
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << "link " << c.link << ", then " << c.behind; }

class LinkCaseTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCaseTest, AnEntryBehindTheLinkInAnotherCaseIsRefused) {
    const LinkCase& c = GetParam();
    TempDir temp;
    const fs::path archive = temp.path() / "links.lzh";
    {
        const auto bytes = tools::lzh_archive(
            {link(c.link, "/etc"), stored(c.behind, "root:x:0:0\n"), stored("readme.txt", "kept\n")});
        std::ofstream(archive, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const RunOutcome x = run(Mode::extract, archive, temp.path() / "dest");
    EXPECT_EQ(x.result, ResultCode::entries_failed);
    EXPECT_EQ(files_below(temp.path() / "dest"), (std::map<std::string, std::string>{{"readme.txt", "kept\n"}}))
        << "nothing is written behind the link";
    EXPECT_NE(x.report.find(L"refused, it lies behind the symbolic link"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(, LinkCaseTest,
                         ::testing::Values(LinkCase{"etc", "ETC\\passwd"}, LinkCase{"ETC", "etc\\passwd"},
                                           LinkCase{"Etc", "eTC\\ssh\\config"}, LinkCase{"a\\etc", "A\\Etc\\passwd"}),
                         [](const auto& row) { return "case" + std::to_string(row.index); });

}  // namespace
}  // namespace lzh::test
