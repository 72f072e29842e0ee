// Colours of the classic look. The platform's colour values are 32-bit: 0x00BBGGRR (low byte red), or
// 0x80000000 | index for a system colour (clBtnFace is 0x8000000F) that the palette resolves.
#pragma once

#include <cstdint>

namespace desktop {

// A resolved colour, 0xRRGGBB.
struct Rgb {
    std::uint32_t value = 0;
    int r() const { return int((value >> 16) & 0xFF); }
    int g() const { return int((value >> 8) & 0xFF); }
    int b() const { return int(value & 0xFF); }
    friend bool operator==(Rgb, Rgb) = default;
};

// System colour indices.
enum class SysColor : std::uint32_t {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
};

Rgb SystemColor(SysColor index);

// Resolves a platform colour value (system colours through the palette).
Rgb ResolveColor(std::int32_t colorValue);

// The platform colour value of a system colour (what clBtnFace is).
constexpr std::int32_t SystemColorValue(SysColor index) {
    return std::int32_t(0x80000000u | std::uint32_t(index));
}

namespace colors {
inline constexpr Rgb kBtnFace{0xC0C0C0};
inline constexpr Rgb kBtnHighlight{0xFFFFFF};
inline constexpr Rgb kBtnShadow{0x808080};
inline constexpr Rgb kDkShadow{0x000000};
inline constexpr Rgb kLight{0xDFDFDF};
inline constexpr Rgb kWindow{0xFFFFFF};
inline constexpr Rgb kText{0x000000};
inline constexpr Rgb kGrayText{0x808080};
inline constexpr Rgb kActiveCaption{0x000080};
inline constexpr Rgb kInactiveCaption{0x808080};
inline constexpr Rgb kCaptionText{0xFFFFFF};
inline constexpr Rgb kInactiveCaptionText{0xC0C0C0};
inline constexpr Rgb kHighlight{0x000080};
inline constexpr Rgb kHighlightText{0xFFFFFF};
inline constexpr Rgb kDesktop{0x008080};
} // namespace colors

} // namespace desktop
