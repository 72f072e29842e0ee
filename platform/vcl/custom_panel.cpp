/*
 * Lays out and paints a framed container. The setters act only on a changed value: all of them
 * repaint, and those that alter the frame also realign the child controls through LayoutChanged.
 * AlignArea and Paint take the same bevel and border widths off the client rectangle, which keeps
 * aligned children inside the drawn frame, so a change to one needs the same change in the other.
 */
#include "platform/vcl/custom_panel.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/placement.h"
#include "platform/vcl/text_metrics.h"

namespace vcl {

VCL_PUBLISH(TCustomPanel) {}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(
        {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::LayoutChanged() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        // The caption moves but AlignArea stays the same, so no realign is needed.
        Invalidate();
    }
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
    if (bevel != bevelInner_) {
        bevelInner_ = bevel;
        LayoutChanged();
    }
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevel != bevelOuter_) {
        bevelOuter_ = bevel;
        LayoutChanged();
    }
}

void TCustomPanel::SetBevelWidth(int width) {
    if (width != bevelWidth_) {
        bevelWidth_ = width;
        LayoutChanged();
    }
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
    if (style != borderStyle_) {
        borderStyle_ = style;
        // The border style changes FrameInsets and so the client area, which has to be settled
        // before children are aligned in it.
        PlacementChanged();
        LayoutChanged();
    }
}

void TCustomPanel::SetBorderWidth(int width) {
    if (width != borderWidth_) {
        borderWidth_ = width;
        LayoutChanged();
    }
}

TRect TCustomPanel::FrameInsets() const {
    // A single border is a sunken client edge of two pixels in the 3D look, a line of one without.
    int border = borderStyle_ == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
    return {border, border, border, border};
}

TRect TCustomPanel::AlignArea() const {
    // With borderWidth_ 3, bevelWidth_ 2 and both bevels on, the inset is 3 + 2 + 2 = 7 on each
    // side.
    int inset =
        borderWidth_ + (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
    TRect area = ClientRect();
    return {area.Left + inset, area.Top + inset, area.Right - inset, area.Bottom - inset};
}

namespace {

void Bevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width) {
    if (cut == bvNone)
        return;
    bool lowered = cut == bvLowered;
    canvas.Frame3D(rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                   width);
}

} // namespace

void TCustomPanel::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    Bevel(canvas, rect, bevelOuter_, bevelWidth_);
    // Both sides use the face colour, so this frame shows as a plain gap and moves rect inwards
    // for the inner bevel.
    canvas.Frame3D(rect, Color(), Color(), borderWidth_);
    Bevel(canvas, rect, bevelInner_, bevelWidth_);
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(rect);
    std::string text = DisplayText(Caption());
    if (text.empty())
        return;
    // The clear brush keeps the text from painting a background, and the font must be set before
    // the text is measured.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(Font());
    int textWidth = canvas.TextWidth(text);
    int textHeight = canvas.TextHeight(text);
    // Centred in a rect from 1 to 184, a text 51 wide starts at (1 + 184 - 51) / 2 = 67.
    int x = alignment_ == taLeftJustify    ? rect.Left
            : alignment_ == taRightJustify ? rect.Right - textWidth
                                           : (rect.Left + rect.Right - textWidth) / 2;
    canvas.TextRect(rect, x, (rect.Top + rect.Bottom - textHeight) / 2, text);
}

} // namespace vcl
