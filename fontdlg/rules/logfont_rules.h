// How the font properties of the common dialog object map to the font record
// (LOGFONT) that the font dialog takes and gives back. The record is Win32's; these
// rules are the arithmetic on its fields, so they are tested without Windows.
#pragma once

#include <cstdint>

namespace fontdlg {

constexpr int kLogPixelsY = 90;                // GetDeviceCaps index of the vertical dots per inch
constexpr std::int32_t kInitToLogFont = 0x40;  // CF_INITTOLOGFONTSTRUCT
constexpr int kFaceNameBytes = 32;             // lfFaceName, a NUL always ends the name

// The height handed to the dialog: points ÷ (72 ÷ dots per inch), rounded. It is
// positive on purpose: the platform then matches it against the fonts' cell height.
std::int32_t HeightFromPoints(std::int16_t points, int dotsPerInch);
// The size read back: |height| × (72 ÷ dots per inch), rounded; the height the dialog
// leaves may have either sign.
std::int16_t PointsFromHeight(std::int32_t height, int dotsPerInch);

constexpr std::int32_t WeightFromBold(bool bold) { return bold ? 700 : 400; }
constexpr bool BoldFromWeight(std::int32_t weight) { return weight >= 500; }
constexpr std::uint8_t ByteFromStyle(bool on) { return on ? 1 : 0; }
constexpr bool StyleFromByte(std::uint8_t value) { return value != 0; }

// The dialog always starts from the record that the object fills.
constexpr std::int32_t ChooseFontFlags(std::int32_t flags) { return flags | kInitToLogFont; }

}  // namespace fontdlg
