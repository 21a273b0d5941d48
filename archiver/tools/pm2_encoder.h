// Our own -pm2- encoder, for fixtures and round trips: greedy matches, fixed
// but complete code-length tables, and every kind of step the decoder knows
// (literal ranges, short and long copies, the 256-byte repeat, all offset
// widths, the scheduled tree updates both with and without a new code).
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::tools {

std::vector<uint8_t> encode_pm2(const std::vector<uint8_t>& data);

}  // namespace lzh::tools
