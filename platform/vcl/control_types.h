// Geometry and the enumerations of controls and forms.
#pragma once

#include <cstdint>

#include "platform/vcl/enum_info.h"
#include "platform/vcl/set.h"

namespace vcl {

struct TPoint {
    int X = 0;
    int Y = 0;
    // The defaulted comparison goes member by member and supplies != as well.
    friend bool operator==(TPoint, TPoint) = default;
};

// Left and Top lie inside the rectangle, Right and Bottom just outside it, so neighbours can share
// an edge value without sharing a point.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Nothing orders the edges: Left 10 with Right 4 gives a width of -6.
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // With Left 10 and Right 40, X 10 is inside and 40 is not. A rectangle of zero or negative
    // size contains no point.
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // Returns a moved copy; the size stays the same.
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    friend bool operator==(TRect, TRect) = default;
};

// Turns a position and a size into edges: Bounds(10, 20, 30, 40) gives {10, 20, 40, 60}.
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Reordering these enumerators means reordering the names in the EnumInfo table too; the same
// holds for the other enumerations that have one.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const TEnumInfo& EnumInfo(TAlign);

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const TEnumInfo& EnumInfo(TAlignment);

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
const TEnumInfo& EnumInfo(TBevelCut);

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
const TEnumInfo& EnumInfo(TBevelShape);

enum TBevelStyle { bsLowered, bsRaised };
const TEnumInfo& EnumInfo(TBevelStyle);

// Panels and scroll boxes take the first two.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
const TEnumInfo& EnumInfo(TFormBorderStyle);

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
const TEnumInfo& EnumInfo(TBorderIcon);

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
const TEnumInfo& EnumInfo(TPosition);

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
const TEnumInfo& EnumInfo(TWindowState);

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
const TEnumInfo& EnumInfo(TFormStyle);

// TCustomForm::Close starts from caHide and lets the OnClose handler replace it; caNone keeps the
// form open.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
// Zero means that no result is set yet: ShowModal handles messages for as long as it finds this
// value.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
// Closing a modal form sets this result, as does the end of the application during ShowModal.
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
const TEnumInfo& EnumInfo(TShapeType);

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
const TEnumInfo& EnumInfo(TButtonLayout);

enum TTrackBarOrientation { trHorizontal, trVertical };
const TEnumInfo& EnumInfo(TTrackBarOrientation);

enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
const TEnumInfo& EnumInfo(TTickMark);

enum TTickStyle { tsNone, tsAuto, tsManual };
const TEnumInfo& EnumInfo(TTickStyle);

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
const TEnumInfo& EnumInfo(TComboBoxStyle);

// The values are explicit and mostly negative, and no enumerator has -5 or -17. The names are
// paired with them in IdentMap, which must gain an entry for each new cursor.
enum TCursor : std::int16_t {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
const TIdentMap& IdentMap(TCursor);

} // namespace vcl
