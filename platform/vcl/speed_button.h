// Speed buttons: flat tool buttons without focus. Pressing the mouse on one shows it pressed; releasing
// it over the button clicks it. With GroupIndex 0 it is a push button and never stays down; with a
// GroupIndex it latches down and releases the other buttons of that group in the same parent, and a
// click on a down button releases it only when AllowAllUp.
#pragma once

#include <memory>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/graphic_control.h"

namespace vcl {

// How the button shows: up, disabled, pressed by the mouse, or latched down.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)

    explicit TSpeedButton(TComponent* owner);

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* glyph) { glyph_->Assign(glyph); }
    // How many images the glyph holds side by side: up, disabled, pressed, down.
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    // Pixels between the edge and the glyph (-1: glyph and caption centred together).
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    // Pixels between the glyph and the caption.
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    TButtonState State() const { return state_; }
    // Drawn sunken: pressed now or latched down.
    bool Pressed() const { return state_ == bsDown || state_ == bsExclusive; }

    void Click() override { TGraphicControl::Click(); }
    void Paint(TCanvas& canvas) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void EnabledChanged() override;

private:
    // A button of the group went down: this one goes up.
    void ButtonPressed(TSpeedButton* sender);
    void UpdateExclusive();
    void SetState(TButtonState state);

    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    bool down_ = false;
    bool flat_ = false;
    bool dragging_ = false;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    TButtonState state_ = bsUp;
};

} // namespace vcl
