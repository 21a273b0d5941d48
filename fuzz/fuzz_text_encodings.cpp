// The choice of a text's encoding and the rewriting of EUC-JP and ISO-2022-JP as code
// page 932, over arbitrary bytes (a readme is whatever an archive holds). Whatever the
// bytes, the choice must stand on what it found (EUC-JP only for well-formed EUC-JP,
// UTF-8 only for well-formed UTF-8), and the rewritten bytes must be well-formed code
// page 932 that the system's table reads without a fault.
#include "base/rules/unicode.h"
#include "platform/rules/encoding_guess.h"
#include "platform/rules/japanese_encodings.h"
#include "platform/rules/text_decoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    switch (platform::GuessTextEncoding(bytes)) {
    case platform::TextEncoding::EucJp:
        if (!platform::ReadAsEucJp(bytes).valid) std::abort();
        break;
    case platform::TextEncoding::Utf8:
        if (!base::is_well_formed_utf8(bytes)) std::abort();
        break;
    case platform::TextEncoding::Iso2022Jp:
        for (char c : bytes)
            if (static_cast<unsigned char>(c) > 0x7F) std::abort();
        break;
    default:
        break;
    }
    if (!platform::ReadAsShiftJis(platform::EucJpToShiftJis(bytes)).valid) std::abort();
    if (!platform::ReadAsShiftJis(platform::Iso2022JpToShiftJis(bytes)).valid) std::abort();
    return 0;
}
