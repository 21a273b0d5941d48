// Our own -lh2- encoder, for fixtures and round trips: greedy matches of 3 to
// 256 bytes over the 8 KiB window, sent through the two adaptive trees that the
// decoder keeps (archiver/decoders/lh2.cpp). It writes either form of the
// method: LHA 2.x's, where the distance tree's lone first leaf keeps weight 1,
// or jlha's, where that leaf counts its uses. The trees are kept here in code
// of their own, so that a round trip checks two writings of one description.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::tools {

enum class Lh2Form { lha, jlha };

std::vector<uint8_t> encode_lh2(const std::vector<uint8_t>& data, Lh2Form form = Lh2Form::lha);

}  // namespace lzh::tools
