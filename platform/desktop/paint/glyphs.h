// Small pictures of the classic look, drawn rather than loaded: caption-button glyphs, the message-box
// icons, check marks, radio dots, arrows, and the icon images of the program's resources.
#pragma once

#include "platform/desktop/paint/painter.h"
#include "platform/win/icons.h"

namespace desktop {

enum class CaptionGlyph { Close, Minimize, Maximize, Restore };
// The glyph centred in a caption button; a disabled one is embossed grey.
void DrawCaptionGlyph(Painter& p, const Rect& button, CaptionGlyph glyph, bool enabled);

enum class BoxIcon { None, Stop, Question, Exclamation, Information };
BoxIcon BoxIconOfFlags(unsigned flags);
inline constexpr int kBoxIconSize = 32;
void DrawBoxIcon(Painter& p, Point topLeft, BoxIcon icon);

// An icon image scaled into dest (nearest pixel), blended over what is there.
void DrawIconImage(Painter& p, const win::IconImage& image, const Rect& dest);
// The 16 × 16 window icon shown when a window has none of its own.
void DrawDefaultWindowIcon(Painter& p, Point topLeft);
// A window's or tray icon at 16 × 16: its image, or the default icon when it has none.
void DrawSmallIcon(Painter& p, win::HICON icon, Point topLeft);

// The 7 × 7 tick of a check box, its top-left corner at topLeft.
void DrawCheckMark(Painter& p, Point topLeft, Rgb color);
// A 12 × 12 radio button circle, sunken, with its dot when checked.
void DrawRadioButton(Painter& p, Point topLeft, bool checked, bool enabled, bool pressed);

enum class ArrowDirection { Up, Down, Left, Right };
// A solid arrow (the combo box and scroll bar glyph) centred in box.
void DrawArrow(Painter& p, const Rect& box, ArrowDirection direction, Rgb color);

} // namespace desktop
