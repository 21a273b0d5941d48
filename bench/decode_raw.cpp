// Decodes one raw packed stream with one method, for benchmarks and by-hand checks:
//   decode_raw METHOD ORIGINAL_SIZE STREAM_FILE [OUTPUT_FILE] [--repeat N]
// Without OUTPUT_FILE the output is only checksummed (CRC-16), as a test would.
// Prints the status, the CRC-16 of the output and the output throughput in MB/s.
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Borrows the file, which main opens and closes. A short count from fread means end of file or a
// read error, without telling which.
class FileInput : public lzh::InputStream {
public:
    explicit FileInput(std::FILE* f) : f_(f) {}
    size_t read(uint8_t* dst, size_t n) override { return std::fread(dst, 1, n, f_); }

private:
    std::FILE* f_;
};

class CheckedOutput : public lzh::OutputStream {
public:
    explicit CheckedOutput(std::FILE* f) : f_(f) {}
    bool write(const uint8_t* src, size_t n) override {
        // Checksum and total are updated before the write, so they include a block that the file
        // then fails to take.
        crc = lzh::crc16(crc, src, n);
        total += n;
        // Without a file every block counts as accepted; with one, a short write returns false to
        // the decoder.
        return !f_ || std::fwrite(src, 1, n, f_) == n;
    }
    uint16_t crc = 0;
    uint64_t total = 0;

private:
    std::FILE* f_;
};

const char* status_name(lzh::DecodeStatus s) {
    switch (s) {
    case lzh::DecodeStatus::ok:
        return "ok";
    case lzh::DecodeStatus::corrupt:
        return "corrupt";
    case lzh::DecodeStatus::truncated:
        return "truncated";
    case lzh::DecodeStatus::output_refused:
        return "output_refused";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int repeat = 1;
    // Stopping one short of the end keeps args[i + 1] valid; a final --repeat without a number
    // stays among the plain arguments.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--repeat") {
            repeat = std::atoi(args[i + 1].c_str());
            // Removing both words lets the option stand anywhere while the other arguments keep
            // their fixed places.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    // atoi gives 0 for a word that is no number, so that ends here too.
    if (args.size() < 3 || repeat < 1) {
        std::fprintf(stderr, "usage: decode_raw METHOD ORIGINAL_SIZE STREAM_FILE [OUTPUT_FILE] [--repeat N]\n");
        return 2;
    }
    const lzh::MethodInfo* method = lzh::find_method(args[0]);
    if (!method || !method->decode) {
        std::fprintf(stderr, "no decoder for %s\n", args[0].c_str());
        return 2;
    }
    const uint64_t original_size = std::strtoull(args[1].c_str(), nullptr, 10);
    double best = 0;
    lzh::DecodeStatus status = lzh::DecodeStatus::ok;
    uint16_t crc = 0;
    // Each round reopens the files and starts with a fresh CRC. The status and CRC printed are the
    // last round's, the speed the fastest round's.
    for (int r = 0; r < repeat; ++r) {
        std::FILE* in = std::fopen(args[2].c_str(), "rb");
        if (!in) return std::perror(args[2].c_str()), 1;
        std::FILE* out = args.size() > 3 ? std::fopen(args[3].c_str(), "wb") : nullptr;
        FileInput input(in);
        CheckedOutput output(out);
        std::fseek(in, 0, SEEK_END);
        const uint64_t packed_size = static_cast<uint64_t>(std::ftell(in));
        // The decoder reads from the current position, which measuring the size has left at the
        // end.
        std::fseek(in, 0, SEEK_SET);
        const auto start = std::chrono::steady_clock::now();
        // The timed span includes file reads, checksumming and writes made through the two
        // streams, but not opening or closing the files.
        status = method->decode({input, packed_size, original_size, output});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fclose(in);
        if (out) std::fclose(out);
        crc = output.crc;
        // Counts bytes really produced, not the size asked for: 50,000,000 bytes in 0.25 s is 200
        // MB/s.
        const double mbps = static_cast<double>(output.total) / 1e6 / seconds;
        if (mbps > best) best = mbps;
    }
    std::printf("%s crc=%04x %.1f MB/s\n", status_name(status), crc, best);
    return status == lzh::DecodeStatus::ok ? 0 : 1;
}
