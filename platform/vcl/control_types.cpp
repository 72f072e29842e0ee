/*
 * Supplies the names of the control and form enumerators as tables that a caller reaches by
 * passing a value of the enumeration. The argument is unnamed and never read: its type alone
 * selects the overload, so any value of the right type will do. Each table is a function-local
 * static, built on the first call and shared by reference afterwards. The TEnumInfo tables list
 * names in declaration order, while the cursors use a TIdentMap of explicit value and name pairs.
 */
#include "platform/vcl/control_types.h"

namespace vcl {

// The names follow the order of the enumerators, which count from 0: alClient is 5 and its name
// stands at index 5. A new enumerator needs its name at the matching place here.
const TEnumInfo& EnumInfo(TAlign) {
    static const TEnumInfo info("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
    return info;
}

const TEnumInfo& EnumInfo(TAlignment) {
    static const TEnumInfo info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    return info;
}

const TEnumInfo& EnumInfo(TBevelCut) {
    static const TEnumInfo info("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    return info;
}

// The bs prefix also occurs in TBevelStyle and TFormBorderStyle, whose names are kept in tables of
// their own.
const TEnumInfo& EnumInfo(TBevelShape) {
    static const TEnumInfo info("TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                                "bsRightLine", "bsSpacer"});
    return info;
}

const TEnumInfo& EnumInfo(TBevelStyle) {
    static const TEnumInfo info("TBevelStyle", {"bsLowered", "bsRaised"});
    return info;
}

// TBorderStyle is an alias of TFormBorderStyle, so this overload serves it too; a separate one
// would be a redefinition.
const TEnumInfo& EnumInfo(TFormBorderStyle) {
    static const TEnumInfo info("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog",
                                                     "bsToolWindow", "bsSizeToolWin"});
    return info;
}

const TEnumInfo& EnumInfo(TBorderIcon) {
    static const TEnumInfo info("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
    return info;
}

const TEnumInfo& EnumInfo(TPosition) {
    static const TEnumInfo info(
        "TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"});
    return info;
}

const TEnumInfo& EnumInfo(TWindowState) {
    static const TEnumInfo info("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    return info;
}

const TEnumInfo& EnumInfo(TFormStyle) {
    static const TEnumInfo info("TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
    return info;
}

const TEnumInfo& EnumInfo(TShapeType) {
    static const TEnumInfo info(
        "TShapeType", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
    return info;
}

const TEnumInfo& EnumInfo(TButtonLayout) {
    static const TEnumInfo info("TButtonLayout",
                                {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    return info;
}

const TEnumInfo& EnumInfo(TTrackBarOrientation) {
    static const TEnumInfo info("TTrackBarOrientation", {"trHorizontal", "trVertical"});
    return info;
}

const TEnumInfo& EnumInfo(TTickMark) {
    static const TEnumInfo info("TTickMark", {"tmBottomRight", "tmTopLeft", "tmBoth"});
    return info;
}

const TEnumInfo& EnumInfo(TTickStyle) {
    static const TEnumInfo info("TTickStyle", {"tsNone", "tsAuto", "tsManual"});
    return info;
}

const TEnumInfo& EnumInfo(TComboBoxStyle) {
    static const TEnumInfo info("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList",
                                                   "csOwnerDrawFixed", "csOwnerDrawVariable"});
    return info;
}

// The values run from 0 down to -22 with gaps at -5 and -17, so a list position could not stand
// for a value. Each pair therefore states both, as -21 with crHandPoint.
const TIdentMap& IdentMap(TCursor) {
    static const TIdentMap map({
        {crDefault, "crDefault"},
        {crNone, "crNone"},
        {crArrow, "crArrow"},
        {crCross, "crCross"},
        {crIBeam, "crIBeam"},
        {crSizeNESW, "crSizeNESW"},
        {crSizeNS, "crSizeNS"},
        {crSizeNWSE, "crSizeNWSE"},
        {crSizeWE, "crSizeWE"},
        {crUpArrow, "crUpArrow"},
        {crHourGlass, "crHourGlass"},
        {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"},
        {crHSplit, "crHSplit"},
        {crVSplit, "crVSplit"},
        {crMultiDrag, "crMultiDrag"},
        {crNo, "crNo"},
        {crAppStart, "crAppStart"},
        {crHelp, "crHelp"},
        {crHandPoint, "crHandPoint"},
        {crSizeAll, "crSizeAll"},
    });
    return map;
}

} // namespace vcl
