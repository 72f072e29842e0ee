// Colours, font styles, pen and brush styles.
//
// A colour is 0x00BBGGRR, or a system colour: 0x80000000 + the index of the display element
// (clBtnFace is the face of buttons), resolved by ColorToRGB.
#pragma once

#include <cstdint>

#include "platform/vcl/enum_info.h"
#include "platform/vcl/set.h"

namespace vcl {

// Sets the top bit and keeps the index below it: SystemColor(15) is 0x8000000F, or -2147483633 as
// a signed number.
inline constexpr std::int32_t SystemColor(std::uint32_t index) {
    return static_cast<std::int32_t>(0x80000000u | index);
}

// The fixed 32-bit type lets a TColor hold any 0x00BBGGRR value, not just the listed ones. Blue is
// the high byte of the three: clNavy is 0x800000, while 0x000080 is the dark red clMaroon.
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clWhite = 0xFFFFFF,
    // This value and clDefault use bits above the 24 colour bits but leave the top bit clear, so
    // they equal no plain colour and do not count as system colours.
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
    // The indices run from 0 to 24 without a gap and select entries of the scheme in ColorToRGB,
    // so a new one needs an entry there.
    clScrollBar = SystemColor(0),
    clBackground = SystemColor(1),
    clActiveCaption = SystemColor(2),
    clInactiveCaption = SystemColor(3),
    clMenu = SystemColor(4),
    clWindow = SystemColor(5),
    clWindowFrame = SystemColor(6),
    clMenuText = SystemColor(7),
    clWindowText = SystemColor(8),
    clCaptionText = SystemColor(9),
    clActiveBorder = SystemColor(10),
    clInactiveBorder = SystemColor(11),
    clAppWorkSpace = SystemColor(12),
    clHighlight = SystemColor(13),
    clHighlightText = SystemColor(14),
    clBtnFace = SystemColor(15),
    clBtnShadow = SystemColor(16),
    clGrayText = SystemColor(17),
    clBtnText = SystemColor(18),
    clInactiveCaptionText = SystemColor(19),
    clBtnHighlight = SystemColor(20),
    cl3DDkShadow = SystemColor(21),
    cl3DLight = SystemColor(22),
    clInfoText = SystemColor(23),
    clInfoBk = SystemColor(24),
};
const TIdentMap& IdentMap(TColor);

// The plain 0x00BBGGRR value of a colour, system colours in the classic scheme.
std::uint32_t ColorToRGB(TColor color);

// EnumInfo lists the names by position, so a value added or moved here needs the same change
// there. The same holds for TFontPitch, TPenStyle and TBrushStyle.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
const TEnumInfo& EnumInfo(TFontStyle);

enum TFontPitch { fpDefault, fpVariable, fpFixed };
const TEnumInfo& EnumInfo(TFontPitch);

// The values jump from 2 to 238 and 255, so the names are paired with values in an IdentMap
// instead of listed by position.
enum TFontCharset : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};
const TIdentMap& IdentMap(TFontCharset);

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
const TEnumInfo& EnumInfo(TPenStyle);

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
const TEnumInfo& EnumInfo(TBrushStyle);

} // namespace vcl
