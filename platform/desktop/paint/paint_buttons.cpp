// Push buttons, check boxes and radio buttons in the classic look.
#include "platform/desktop/paint/cairo_canvas.h"
#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/push_button.h"
#include "platform/desktop/paint/system_controls.h"
#include "platform/desktop/paint/text.h"
#include "platform/vcl/button.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/radio_button.h"

namespace desktop {

namespace {

// Two pixels of edge and one of margin on each side leave exactly the 7 × 7 tick: 3 + 7 + 3 = 13.
constexpr int kCheckSize = 13;
// Has to equal the 12 × 12 pixel map in DrawRadioButton.
constexpr int kRadioSize = 12;

void Caption(Painter& p, vcl::TWinControl& c, const Rect& box, unsigned flags) {
    Typeface font = TypefaceOf(*c.Font());
    if (c.Enabled())
        DrawText(p, font, ResolveColor(c.Font()->Color()), box, c.Caption(),
                 flags | kAccelerators | kSingleLine);
    else
        DrawDisabledText(p, font, box, c.Caption(), flags | kAccelerators | kSingleLine);
    if (c.Focused()) {
        TextSize size = MeasureText(font, c.Caption(), kAccelerators | kSingleLine);
        // The focus rectangle hugs the text and not the box, so its position is worked out again
        // from the alignment. Anything but right alignment counts as left; the callers here pass
        // kAlignLeft.
        int x = (flags & kAlignMask) == kAlignRight ? box.right() - size.w : box.x;
        DrawFocusRect(p, Rect{x - 1, box.y + (box.h - size.h) / 2 - 1, size.w + 2, size.h + 2});
    }
}

void PaintButton(Painter& p, vcl::TControl& control) {
    auto& button = static_cast<vcl::TButton&>(control);
    PushButtonState state;
    state.isDefault = button.IsActiveDefault();
    state.focused = button.Focused();
    state.enabled = button.Enabled();
    PaintPushButton(p, Rect{0, 0, button.Width(), button.Height()}, button.Caption(),
                    TypefaceOf(*button.Font()), state);
}

// The box (or circle) stands left of the caption, or right of it when the caption is left-justified.
Rect MarkPlace(vcl::TControl& c, vcl::TAlignment alignment, int size) {
    // For a left-justified caption in a control 100 wide, a mark of 13 starts at 87.
    int x = alignment == vcl::taLeftJustify ? c.Width() - size : 0;
    return Rect{x, (c.Height() - size) / 2, size, size};
}

// The counterpart of MarkPlace: it takes the other side of the control and keeps 4 pixels between
// mark and caption. Both must be given the same alignment and size, or they overlap.
Rect CaptionPlace(vcl::TControl& c, vcl::TAlignment alignment, int markSize) {
    if (alignment == vcl::taLeftJustify)
        return Rect{0, 0, c.Width() - markSize - 4, c.Height()};
    return Rect{markSize + 4, 0, c.Width() - markSize - 4, c.Height()};
}

void Background(Painter& p, vcl::TControl& c) {
    p.Fill(Rect{0, 0, c.Width(), c.Height()}, ResolveColor(c.Color()));
}

void PaintCheckBox(Painter& p, vcl::TControl& control) {
    auto& box = static_cast<vcl::TCheckBox&>(control);
    // Clears the whole control, so it comes before the mark and caption.
    Background(p, box);
    Rect mark = MarkPlace(box, box.Alignment(), kCheckSize);
    bool grayed = box.State() == vcl::cbGrayed;
    // Grayed and disabled boxes share the grey face. The fill stays inside the two-pixel edge.
    p.Fill(mark.Inflate(-2), box.Enabled() && !grayed ? colors::kWindow : colors::kBtnFace);
    p.DrawEdge(mark, Edge::Sunken);
    // The grayed state also shows a tick, but in shadow grey, which sets it apart from a checked
    // box.
    if (box.State() != vcl::cbUnchecked)
        DrawCheckMark(p, Point{mark.x + 3, mark.y + 3},
                      box.Enabled() && !grayed ? colors::kText : colors::kBtnShadow);
    Caption(p, box, CaptionPlace(box, box.Alignment(), kCheckSize), kAlignLeft | kVCenter);
}

void PaintRadioButton(Painter& p, vcl::TControl& control) {
    auto& radio = static_cast<vcl::TRadioButton&>(control);
    // Needed under the circle as well, since DrawRadioButton leaves its corner pixels unpainted.
    Background(p, radio);
    Rect mark = MarkPlace(radio, radio.Alignment(), kRadioSize);
    DrawRadioButton(p, Point{mark.x, mark.y}, radio.Checked(), radio.Enabled(), false);
    Caption(p, radio, CaptionPlace(radio, radio.Alignment(), kRadioSize), kAlignLeft | kVCenter);
}

} // namespace

// The painters cast without checking, so each class here must be the one its painter casts to.
std::vector<ControlPainterEntry> ButtonPainters() {
    return {{&vcl::TButton::StaticClassInfo, PaintButton},
            {&vcl::TCheckBox::StaticClassInfo, PaintCheckBox},
            {&vcl::TRadioButton::StaticClassInfo, PaintRadioButton}};
}

} // namespace desktop
