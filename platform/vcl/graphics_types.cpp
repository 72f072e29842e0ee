/*
 * Gives the colour, font, pen and brush types their names as text and turns a TColor into a plain
 * 0x00BBGGRR number. The argument of each IdentMap and EnumInfo overload only selects the type;
 * its value is ignored. Types with scattered values pair each value with its name, while the
 * others list names by position. Each name table is a function-local static, built on the first
 * call and shared afterwards.
 */
#include "platform/vcl/graphics_types.h"

#include <array>

namespace vcl {

const TIdentMap& IdentMap(TColor) {
    // Two values appear under two names each: 0xC0C0C0 as clSilver and clLtGray, 0x808080 as
    // clGray and clDkGray.
    static const TIdentMap map({
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clLtGray, "clLtGray"},
        {clDkGray, "clDkGray"},
        {clWhite, "clWhite"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {cl3DLight, "cl3DLight"},
        {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"},
    });
    return map;
}

std::uint32_t ColorToRGB(TColor color) {
    // The classic scheme, indexed like the system colours.
    static constexpr std::array<std::uint32_t, 25> scheme = {
        0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
        0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
        0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xE1FFFF,
    };
    auto value = static_cast<std::uint32_t>(color);
    // The top bit marks a system colour. clBtnFace is 0x8000000F, so index 15 gives 0xC0C0C0; an
    // index of 25 or more gives 0, which is black.
    if (value & 0x80000000u) {
        std::uint32_t index = value & 0xFF;
        return index < scheme.size() ? scheme[index] : 0;
    }
    // Drops the top byte, so clNone (0x1FFFFFFF) becomes 0xFFFFFF and clDefault becomes 0. Code
    // that gives these two a special meaning has to test for them before converting.
    return value & 0x00FFFFFF;
}

const TEnumInfo& EnumInfo(TFontStyle) {
    // No values are passed, so the names must stand in the order of the enumerators.
    static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return info;
}

const TEnumInfo& EnumInfo(TFontPitch) {
    static const TEnumInfo info("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    return info;
}

const TIdentMap& IdentMap(TFontCharset) {
    static const TIdentMap map({
        {ANSI_CHARSET, "ANSI_CHARSET"},
        {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
        {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
        {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
        {OEM_CHARSET, "OEM_CHARSET"},
    });
    return map;
}

const TEnumInfo& EnumInfo(TPenStyle) {
    static const TEnumInfo info(
        "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    return info;
}

const TEnumInfo& EnumInfo(TBrushStyle) {
    static const TEnumInfo info("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
    return info;
}

} // namespace vcl
