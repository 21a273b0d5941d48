// Deterministic payloads for round trips and fixtures: each one makes an
// encoder take a different kind of step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::tools {

struct Payload {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Payload> payloads();

}  // namespace lzh::tools
