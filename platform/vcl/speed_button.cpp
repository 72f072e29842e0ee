/*
 * Runs a button that either springs back or latches within a group. Two fields carry this: down_
 * is the lasting latch, and state_ is what Paint shows, derived from the latch, the mouse and
 * whether the button is enabled. A left press starts a drag, moves adjust the look, and the
 * release toggles the latch through SetDown before Click runs. Groups have no object of their own:
 * a button tells its siblings in the same parent, and each compares the group index itself.
 */
#include "platform/vcl/speed_button.h"

#include <algorithm>

#include "platform/vcl/canvas.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/text_metrics.h"
#include "platform/vcl/win_control.h"

namespace vcl {

VCL_PUBLISH(TSpeedButton) {
    p.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
    // GroupIndex stands before Down because SetDown turns true into false while the group is 0;
    // properties applied in this order need the group first.
    p.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
    p.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
    p.Property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption);
    p.Property("Enabled", &TSpeedButton::Enabled, &TSpeedButton::SetEnabled);
    p.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
    p.Property("Font", &TSpeedButton::Font, &TSpeedButton::SetFont);
    p.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    p.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout);
    p.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin);
    p.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);
    p.Property("ParentFont", &TSpeedButton::ParentFont, &TSpeedButton::SetParentFont);
    p.Property("ParentShowHint", &TSpeedButton::ParentShowHint, &TSpeedButton::SetParentShowHint);
    p.Property("ShowHint", &TSpeedButton::ShowHint, &TSpeedButton::SetShowHint);
    p.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing);
    p.Property("Visible", &TSpeedButton::Visible, &TSpeedButton::SetVisible);
    p.Property("OnClick", &TSpeedButton::OnClick, &TSpeedButton::SetOnClick);
    p.Property("OnDblClick", &TSpeedButton::OnDblClick, &TSpeedButton::SetOnDblClick);
    p.Property("OnMouseDown", &TSpeedButton::OnMouseDown, &TSpeedButton::SetOnMouseDown);
    p.Property("OnMouseMove", &TSpeedButton::OnMouseMove, &TSpeedButton::SetOnMouseMove);
    p.Property("OnMouseUp", &TSpeedButton::OnMouseUp, &TSpeedButton::SetOnMouseUp);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    SetBounds(0, 0, 23, 22);
    glyph_->SetOnChange(TNotifyEvent([this](TObject*) { Invalidate(); }));
}

// The one place that writes state_, so a change of look is not left without a repaint.
void TSpeedButton::SetState(TButtonState state) {
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::SetAllowAllUp(bool allow) {
    if (allow != allowAllUp_) {
        allowAllUp_ = allow;
        UpdateExclusive();
    }
}

void TSpeedButton::SetGroupIndex(int index) {
    if (index != groupIndex_) {
        groupIndex_ = index;
        UpdateExclusive();
    }
}

// Setting Down outside a group means false, so a plain push button cannot be latched from code.
void TSpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0)
        down = false;
    if (down == down_)
        return;
    // The values differ here, so a button that is down is being asked to come up. Without
    // AllowAllUp that is refused, and it comes up when another of its group goes down.
    if (down_ && !allowAllUp_)
        return;
    down_ = down;
    SetState(down ? bsExclusive : bsUp);
    if (down)
        UpdateExclusive();
}

// Tells the other speed buttons of the parent about this one's latch and AllowAllUp. Without a
// group or a parent there is nobody to tell.
void TSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || !Parent())
        return;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i)); other && other != this)
            other->ButtonPressed(this);
}

void TSpeedButton::ButtonPressed(TSpeedButton* sender) {
    if (sender->groupIndex_ != groupIndex_)
        return;
    // The latch is cleared directly, since SetDown would refuse the release without AllowAllUp. A
    // sender that is not down releases nobody.
    if (sender->down_ && down_) {
        down_ = false;
        SetState(bsUp);
    }
    // The group shares one setting. It is written to the field, not through the setter, which
    // would send the news round the siblings again.
    allowAllUp_ = sender->allowAllUp_;
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat != flat_) {
        flat_ = flat;
        Invalidate();
    }
}

void TSpeedButton::SetNumGlyphs(int count) {
    // The lower limit keeps the division by numGlyphs_ in Paint valid; 0 becomes 1 and 7 becomes
    // 4.
    count = std::clamp(count, 1, 4);
    if (count != numGlyphs_) {
        numGlyphs_ = count;
        Invalidate();
    }
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout != layout_) {
        layout_ = layout;
        Invalidate();
    }
}

void TSpeedButton::SetMargin(int margin) {
    if (margin != margin_) {
        margin_ = margin;
        Invalidate();
    }
}

void TSpeedButton::SetSpacing(int spacing) {
    if (spacing != spacing_) {
        spacing_ = spacing;
        Invalidate();
    }
}

void TSpeedButton::EnabledChanged() {
    // Disabled hides the latch without clearing it, so a latched button shows as latched again
    // once enabled.
    SetState(!Enabled() ? bsDisabled : down_ ? bsExclusive : bsUp);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    // A latched button already looks sunken and keeps that state during the press.
    if (!down_)
        SetState(bsDown);
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_)
        return;
    bool inside = ClientRect().Contains({x, y});
    // Dragging off the button lets it rise and dragging back presses it again, which shows whether
    // a release would click. A latched one does not change.
    SetState(down_ ? bsExclusive : inside ? bsDown : bsUp);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_)
        return;
    dragging_ = false;
    bool doClick = ClientRect().Contains({x, y});
    if (groupIndex_ == 0) {
        SetState(bsUp);
    } else if (doClick) {
        // SetDown may refuse to release the button, so the state is then taken from down_ and not
        // from what was asked.
        SetDown(!down_);
        SetState(down_ ? bsExclusive : bsUp);
    } else {
        SetState(down_ ? bsExclusive : bsUp);
    }
    // Click comes last, so its handler finds the drag over and Down at its new value. It runs even
    // when the latch did not change.
    if (doClick)
        Click();
}

namespace {

// A button latched down shows a face checkered in the highlight colour, as the system draws it.
void DrawLatchedFace(TCanvas& canvas, const TRect& rect) {
    // The colour has red in its low byte and the image wants it above green and blue, so the outer
    // bytes swap: 0x112233 becomes 0xFF332211, opaque.
    auto argb = [](TColor color) {
        std::uint32_t bgr = ColorToRGB(color);
        return 0xFF000000 | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    };
    std::uint32_t face = argb(clBtnFace);
    std::uint32_t light = argb(clBtnHighlight);
    win::IconImage checkers{rect.Width(), rect.Height(), {}};
    checkers.argb.reserve(std::size_t(rect.Width() * rect.Height()));
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            checkers.argb.push_back((x + y) % 2 ? light : face);
    canvas.Draw(rect.Left, rect.Top, checkers);
}

} // namespace

void TSpeedButton::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(rect);
    if (state_ == bsExclusive)
        DrawLatchedFace(canvas, rect);
    if (Pressed())
        canvas.Frame3D(rect, clBtnShadow, clBtnHighlight, 1);
    else if (!flat_)
        canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, 1);
    int offset = Pressed() ? 1 : 0;

    std::string text = DisplayText(Caption());
    canvas.Font()->Assign(Font());
    int textWidth = text.empty() ? 0 : canvas.TextWidth(text);
    int textHeight = text.empty() ? 0 : canvas.TextHeight(text);
    auto image = glyph_->Image();
    // The glyph's pictures lie side by side, so one is a fraction of the width: 32 pixels with two
    // pictures give 16.
    int glyphWidth = image ? image->width / numGlyphs_ : 0;
    int glyphHeight = image ? image->height : 0;
    bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    int gap = image && !text.empty() ? spacing_ : 0;
    int total = horizontal ? glyphWidth + gap + textWidth : glyphHeight + gap + textHeight;
    int extent = horizontal ? rect.Width() : rect.Height();
    // Any negative margin centres glyph and caption as one block. In an extent of 80, a glyph of
    // 16, a gap of 4 and text of 30 total 50, so start is 15: the glyph sits at 15 and the text at
    // 35. With the glyph at the right, it sits at 49 and the text at 15.
    int start = margin_ < 0 ? (extent - total) / 2 : margin_;
    int glyphPos = (layout_ == blGlyphLeft || layout_ == blGlyphTop)
                       ? start
                       : extent - start - (horizontal ? glyphWidth : glyphHeight);
    int textPos = (layout_ == blGlyphLeft || layout_ == blGlyphTop)
                      ? start + (horizontal ? glyphWidth : glyphHeight) + gap
                      : glyphPos - gap - (horizontal ? textWidth : textHeight);
    if (image) {
        // The image for the state, where the glyph holds one.
        int index = state_ == bsDisabled ? 1 : state_ == bsDown ? 2 : state_ == bsExclusive ? 3 : 0;
        // A glyph without a picture for this state falls back to the first: with two pictures,
        // disabled has its own but pressed does not.
        if (index >= numGlyphs_)
            index = 0;
        win::IconImage part{glyphWidth, glyphHeight, {}};
        for (int row = 0; row < glyphHeight; ++row)
            for (int column = 0; column < glyphWidth; ++column)
                part.argb.push_back(image->argb[size_t(row * image->width + index * glyphWidth + column)]);
        int x = horizontal ? glyphPos : (rect.Width() - glyphWidth) / 2;
        int y = horizontal ? (rect.Height() - glyphHeight) / 2 : glyphPos;
        canvas.Draw(x + offset, y + offset, part);
    }
    if (!text.empty()) {
        int x = horizontal ? textPos : (rect.Width() - textWidth) / 2;
        int y = horizontal ? (rect.Height() - textHeight) / 2 : textPos;
        // A clear brush keeps the text from painting a background over the face or its checkers.
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
        canvas.TextRect(rect, x + offset, y + offset, text);
    }
}

} // namespace vcl
