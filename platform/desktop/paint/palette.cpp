#include "platform/desktop/paint/palette.h"

#include <array>

namespace desktop {

namespace {

constexpr std::array<Rgb, 25> kSystemColors{{
    colors::kBtnFace,             // scroll bar
    colors::kDesktop,             // background
    colors::kActiveCaption,       // active caption
    colors::kInactiveCaption,     // inactive caption
    colors::kBtnFace,             // menu
    colors::kWindow,              // window
    Rgb{0x000000},                // window frame
    colors::kText,                // menu text
    colors::kText,                // window text
    colors::kCaptionText,         // caption text
    colors::kBtnFace,             // active border
    colors::kBtnFace,             // inactive border
    Rgb{0x808080},                // application workspace
    colors::kHighlight,           // highlight
    colors::kHighlightText,       // highlight text
    colors::kBtnFace,             // button face
    colors::kBtnShadow,           // button shadow
    colors::kGrayText,            // grey text
    colors::kText,                // button text
    colors::kInactiveCaptionText, // inactive caption text
    colors::kBtnHighlight,        // button highlight
    colors::kDkShadow,            // 3-D dark shadow
    colors::kLight,               // 3-D light
    colors::kText,                // tooltip text
    Rgb{0xFFFFE1},                // tooltip background
}};

} // namespace

Rgb SystemColor(SysColor index) {
    auto i = std::uint32_t(index);
    return i < kSystemColors.size() ? kSystemColors[i] : colors::kBtnFace;
}

Rgb ResolveColor(std::int32_t colorValue) {
    auto v = std::uint32_t(colorValue);
    if (v & 0x80000000u)
        return SystemColor(SysColor(v & 0xFF));
    // 0x00BBGGRR to 0xRRGGBB.
    return Rgb{((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)};
}

} // namespace desktop
