// An entry of more than 4 GiB through the real unlha32.dll. In the 32-bit DLL a
// size or count held in 32 bits anywhere on the way (header, decoder, check,
// report) would stop the entry 4 GiB short and still look whole; the data of
// 0x01 bytes makes the CRC of the full length differ from that of the cut one.
//
// The archive is 2 KB: one level-2 header whose sizes come from the 64-bit size
// extension, and -lh5- blocks whose code trees have one symbol each, so that
// every code takes no bits: a literal 0x01, then matches of 256 bytes at
// distance 1.
#include "archiver/decoders/crc16.h"
#include "archiver/dll/unlha32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kEntrySize = (uint64_t{1} << 32) + 4097;
constexpr uint64_t kCutSize = kEntrySize & 0xFFFFFFFF;  // what 32 bits keep of it

uint16_t crc_of_ones(uint64_t count) {
    const std::vector<uint8_t> ones(1 << 20, 0x01);
    uint16_t crc = 0;
    for (; count >= ones.size(); count -= ones.size()) crc = lzh::crc16(crc, ones.data(), ones.size());
    return lzh::crc16(crc, ones.data(), static_cast<size_t>(count));
}

class Bits {
public:
    void put(unsigned count, unsigned value) {
        for (unsigned i = count; i-- > 0;) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    unsigned used_ = 0;
};

// One -lh5- block of `codes` codes, each of them `symbol` (a literal below 256,
// else a match of symbol - 253 bytes) with position code 0 (distance 1).
void put_block(Bits& bits, unsigned codes, unsigned symbol) {
    bits.put(16, codes);
    bits.put(5, 0), bits.put(5, 0);       // code-length tree: no lengths, one symbol
    bits.put(9, 0), bits.put(9, symbol);  // literal and length tree: `symbol` alone
    bits.put(4, 0), bits.put(4, 0);       // position tree: code 0 alone
}

void put16(std::string& out, uint64_t v) { out += {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
void put32(std::string& out, uint64_t v) { put16(out, v), put16(out, v >> 16); }
void put64(std::string& out, uint64_t v) { put32(out, v), put32(out, v >> 32); }

std::string large_archive(uint16_t crc) {
    Bits bits;
    put_block(bits, 1, 0x01);
    const uint64_t matches = (kEntrySize - 1 + 255) / 256;
    for (uint64_t left = matches; left > 0; left -= std::min<uint64_t>(left, 65535))
        put_block(bits, static_cast<unsigned>(std::min<uint64_t>(left, 65535)), 256 + 253);
    const std::string packed(bits.bytes().begin(), bits.bytes().end());

    const std::string name = "ones.bin";
    std::string extensions;
    extensions += '\x01', extensions += name;
    put16(extensions, 1 + 16 + 2);
    extensions += '\x42', put64(extensions, packed.size()), put64(extensions, kEntrySize);
    put16(extensions, 0);

    std::string header;
    put16(header, 26 + extensions.size());
    header += "-lh5-";
    put32(header, packed.size());
    put32(header, kCutSize);
    put32(header, 1600000000);
    header += '\x20', header += '\x02';
    put16(header, crc);
    header += 'U';
    put16(header, 1 + name.size() + 2);
    return header + extensions + packed + '\0';
}

class UnlhaLargeEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t path[MAX_PATH];
        const std::wstring program(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
        module_ = LoadLibraryW((program.substr(0, program.find_last_of(L'\\')) + L"\\unlha32.dll").c_str());
        ASSERT_NE(module_, nullptr);
        unlha_ = reinterpret_cast<UnlhaFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "Unlha")));
        ASSERT_NE(unlha_, nullptr);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        archive_ = std::string(temp) + "unlha32 large entry " + std::to_string(GetCurrentProcessId()) + ".lzh";
    }
    void TearDown() override {
        DeleteFileA(archive_.c_str());
        if (module_) FreeLibrary(module_);
    }

    // Writes the archive and calls Unlha with `command` on it (-n: no progress window).
    int call(const std::string& command, uint16_t crc) {
        std::ofstream(archive_, std::ios::binary) << large_archive(crc);
        std::string output(4096, '\0');
        const int result = unlha_(nullptr, (command + " -n \"" + archive_ + "\"").c_str(), output.data(),
                                  static_cast<DWORD>(output.size()));
        report_ = output.c_str();
        return result;
    }

    HMODULE module_ = nullptr;
    UnlhaFunction unlha_ = nullptr;
    std::string archive_;
    std::string report_;
};

TEST_F(UnlhaLargeEntryTest, ListsTheSizeOfTheSizeExtension) {
    ASSERT_EQ(call("l", 0), 0) << report_;
    EXPECT_NE(report_.find(" 4294971393 "), std::string::npos) << report_;
}

TEST_F(UnlhaLargeEntryTest, TestsEveryByteOfTheEntry) {
    ASSERT_EQ(call("t", crc_of_ones(kEntrySize)), 0) << report_;
    EXPECT_NE(report_.find("ok        ones.bin"), std::string::npos) << report_;
}

TEST_F(UnlhaLargeEntryTest, FailsWhenOnlyTheFirst32BitsWorthWouldMatch) {
    EXPECT_NE(call("t", crc_of_ones(kCutSize)), 0) << report_;
    EXPECT_NE(report_.find("CRC"), std::string::npos) << report_;
}

}  // namespace
