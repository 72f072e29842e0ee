// Track bars, progress bars and scroll boxes with their scroll bar, in the classic look.
#include <algorithm>

#include "platform/desktop/paint/cairo_canvas.h"
#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/push_button.h"
#include "platform/desktop/paint/system_controls.h"
#include "platform/vcl/progress_bar.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/track_bar.h"

namespace desktop {

namespace {

// Paints from back to front: background, channel, ticks, thumb, focus rectangle. The cast relies
// on the pairing in BarPainters.
void PaintTrackBar(Painter& p, vcl::TControl& control) {
    auto& bar = static_cast<vcl::TTrackBar&>(control);
    p.Fill(Rect{0, 0, bar.Width(), bar.Height()}, ResolveColor(bar.Color()));
    Rect channel = RectOf(bar.ChannelRect());
    Rect thumb = RectOf(bar.ThumbRect());
    p.DrawEdge(channel, Edge::Sunken);
    p.Fill(channel.Inflate(-2), colors::kWindow);
    bool horizontal = bar.Orientation() == vcl::trHorizontal;
    Rgb tickColor = bar.Enabled() ? colors::kText : colors::kBtnShadow;
    // Requiring Max above Min also keeps the division below from dividing by zero.
    if (bar.TickStyle() == vcl::tsAuto && bar.Max() > bar.Min()) {
        // Ticks at every Frequency positions, the ends longer, beside the thumb's travel.
        int half = horizontal ? thumb.w / 2 : thumb.h / 2;
        // Ticks mark the centre of the thumb, which travels the channel less its own length. A
        // channel at 8, 110 long, with a thumb of 10 gives from = 13 and travel = 100, so position
        // 5 of 0 to 10 lands at 63.
        int from = (horizontal ? channel.x : channel.y) + half;
        int travel = (horizontal ? channel.w : channel.h) - 2 * half;
        // A step of zero or less would keep the loop from reaching Max.
        int step = std::max(1, bar.Frequency());
        // Capping at Max gives the end a tick even when the step misses it: 0 to 10 with a
        // Frequency of 4 marks 0, 4, 8 and 10. The exit test sits at the bottom so that Max is
        // drawn before leaving.
        for (int pos = bar.Min();; pos = std::min(pos + step, bar.Max())) {
            // Widened to long long because travel times the position could overflow int.
            int along = from + int((long long)travel * (pos - bar.Min()) / (bar.Max() - bar.Min()));
            int length = pos == bar.Min() || pos == bar.Max() ? 4 : 3;
            auto tick = [&](bool after) {
                if (horizontal)
                    p.VLine(along, after ? thumb.bottom() + 2 : thumb.y - 2 - length, length, tickColor);
                else
                    p.HLine(after ? thumb.right() + 2 : thumb.x - 2 - length, along, length, tickColor);
            };
            // Two exclusions instead of a switch: a setting that is neither one-sided value passes
            // both tests and gets ticks on both sides.
            if (bar.TickMarks() != vcl::tmTopLeft)
                tick(true);
            if (bar.TickMarks() != vcl::tmBottomRight)
                tick(false);
            if (pos == bar.Max())
                break;
        }
    }
    // A disabled bar's thumb is dithered, as the system draws it.
    if (bar.Enabled())
        p.Fill(thumb, colors::kBtnFace);
    else
        p.FillDither(thumb, colors::kBtnFace, colors::kBtnHighlight);
    // The thumb comes after the channel and must cover it.
    p.DrawEdge(thumb, Edge::RaisedSoft);
    if (bar.Focused())
        DrawFocusRect(p, Rect{0, 0, bar.Width(), bar.Height()});
}

void PaintProgressBar(Painter& p, vcl::TControl& control) {
    auto& bar = static_cast<vcl::TProgressBar&>(control);
    Rect r{0, 0, bar.Width(), bar.Height()};
    p.Fill(r, colors::kBtnFace);
    p.Frame3D(r, colors::kBtnShadow, colors::kBtnHighlight);
    Rect inside = r.Inflate(-2);
    // An empty range or a bar too small for an interior still shows its frame; returning here also
    // avoids a division by zero.
    if (bar.Max() <= bar.Min() || inside.empty())
        return;
    // The position is clamped first, so the filled width stays between 0 and inside.w. Position 50
    // of 0 to 100 in 146 pixels fills 73.
    int filled = int((long long)inside.w * (std::clamp(bar.Position(), bar.Min(), bar.Max()) - bar.Min()) /
                     (bar.Max() - bar.Min()));
    // Blocks two thirds as wide as the bar is high, with a gap of two pixels.
    int block = std::max(2, inside.h * 2 / 3);
    // The last block is cut to the exact filled width. With an inside height of 13, blocks are 8
    // wide and 10 apart, so 73 filled pixels end in a block of 3 at offset 70.
    for (int x = inside.x; x < inside.x + filled; x += block + 2)
        p.Fill(Rect{x, inside.y, std::min(block, inside.x + filled - x), inside.h}, colors::kHighlight);
}

void ScrollArrow(Painter& p, const Rect& r, ArrowDirection direction) {
    p.Fill(r, colors::kBtnFace);
    p.DrawEdge(r, Edge::RaisedSoft);
    DrawArrow(p, r, direction, colors::kText);
}

// A horizontal scroll bar: arrows at the ends, the dotted trough and the thumb.
void HorizontalBar(Painter& p, const Rect& r, const vcl::TControlScrollBar& bar, int clientExtent) {
    constexpr int kArrow = vcl::TControlScrollBar::kSize;
    ScrollArrow(p, Rect{r.x, r.y, kArrow, r.h}, ArrowDirection::Left);
    ScrollArrow(p, Rect{r.right() - kArrow, r.y, kArrow, r.h}, ArrowDirection::Right);
    Rect trough{r.x + kArrow, r.y, r.w - 2 * kArrow, r.h};
    p.FillDither(trough, colors::kBtnFace, colors::kBtnHighlight);
    int range = std::max(bar.Range(), 1);
    // The thumb is to the trough as the visible width is to the range: a trough of 168 showing 200
    // of 400 gets 84. The inner max keeps the upper bound from falling below 8, since std::clamp
    // is undefined for crossed bounds.
    int thumb = std::clamp(trough.w * clientExtent / range, 8, std::max(8, trough.w));
    int maxPosition = std::max(bar.MaxPosition(), 1);
    // Maps the position onto the space the thumb leaves free: with 84 free, position 100 of 200
    // puts it 42 in. When there is nothing to scroll, maxPosition is 1 and avoids dividing by
    // zero.
    int x = trough.x + (trough.w - thumb) * std::clamp(bar.Position(), 0, maxPosition) / maxPosition;
    Rect knob{x, r.y, thumb, r.h};
    p.Fill(knob, colors::kBtnFace);
    p.DrawEdge(knob, Edge::RaisedSoft);
}

void PaintScrollBox(Painter& p, vcl::TControl& control) {
    auto& box = static_cast<vcl::TScrollBox&>(control);
    Rect r{0, 0, box.Width(), box.Height()};
    p.Fill(r, ResolveColor(box.Color()));
    int border = 0;
    if (box.BorderStyle() == vcl::bsSingle) {
        p.DrawEdge(r, Edge::Sunken);
        // The sunken edge takes two pixels, and the scroll bar below is placed inside it.
        border = 2;
    }
    const vcl::TControlScrollBar& bar = *box.HorzScrollBar();
    if (bar.IsScrollBarVisible()) {
        constexpr int kSize = vcl::TControlScrollBar::kSize;
        Rect area{border, r.h - border - kSize, r.w - 2 * border, kSize};
        // The client width is the visible extent that sets the thumb's share of the range.
        HorizontalBar(p, area, bar, box.ClientWidth());
    }
}

} // namespace

// Each painter downcasts its control without a check, so an entry must pair a class with the
// painter written for it.
std::vector<ControlPainterEntry> BarPainters() {
    return {{&vcl::TTrackBar::StaticClassInfo, PaintTrackBar},
            {&vcl::TProgressBar::StaticClassInfo, PaintProgressBar},
            {&vcl::TScrollBox::StaticClassInfo, PaintScrollBox}};
}

} // namespace desktop
