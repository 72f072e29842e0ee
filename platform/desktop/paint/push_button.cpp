/*
 * Paints a push button in layers: face, frame or edge, caption, then the focus rectangle on top.
 * The pressed state also moves the caption one pixel right and down, while the focus rectangle
 * stays in place.
 */
#include "platform/desktop/paint/push_button.h"

#include "platform/desktop/paint/text.h"

namespace desktop {

void DrawFocusRect(Painter& p, const Rect& r) {
    if (r.empty())
        return;
    for (int x = r.x; x < r.right(); x += 2) {
        p.Pixel(x, r.y, colors::kText);
        p.Pixel(x, r.bottom() - 1, colors::kText);
    }
    for (int y = r.y; y < r.bottom(); y += 2) {
        p.Pixel(r.x, y, colors::kText);
        p.Pixel(r.right() - 1, y, colors::kText);
    }
}

void PaintPushButton(Painter& p, const Rect& r, std::string_view caption, const Typeface& font,
                     const PushButtonState& state) {
    Rect face = r;
    p.Fill(r, colors::kBtnFace);
    // A pressed button gets the black frame even when it is not the default; the frame takes one
    // pixel, so the edge moves inside it.
    if (state.isDefault || state.pressed) {
        p.Frame(face, colors::kDkShadow);
        face = face.Inflate(-1);
    }
    if (state.pressed)
        p.Frame(face, colors::kBtnShadow);
    else
        p.DrawEdge(face, Edge::RaisedSoft);
    Rect textBox = state.pressed ? r.Offset(1, 1) : r;
    unsigned flags = kAlignCenter | kVCenter | kSingleLine | kAccelerators;
    if (state.enabled)
        DrawText(p, font, colors::kText, textBox, caption, flags);
    else
        DrawDisabledText(p, font, textBox, caption, flags);
    if (state.focused)
        DrawFocusRect(p, r.Inflate(-4));
}

} // namespace desktop
