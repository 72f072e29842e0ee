// The vertical fader: a narrow black groove, and a knob (a small panel with a line across it) that
// the fader places on its own parent, over the groove, and that the user drags. The knob's offset
// along the groove maps to Position between Min (bottom) and Max (top); every re-application of the
// position raises OnChange, also when the value stays the same.
#pragma once

#include "platform/vcl/bevel.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/custom_panel.h"
#include "platform/vcl/panel.h"

namespace controls {

class TSlider : public vcl::TCustomPanel {
    VCL_CLASS(TSlider, vcl::TCustomPanel)

    explicit TSlider(vcl::TComponent* owner);

    int Min() const { return min_; }
    // Re-applies the position with the old bounds (ERangeError when Position lies outside them),
    // then stores the bound; neither the knob nor Position follows the new bound.
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    // Clamped to Min .. Max.
    void SetPosition(int value);
    int BtnHeight() const { return btnHeight_; }
    void SetBtnHeight(int value);
    int BtnWidth() const { return btnWidth_; }
    void SetBtnWidth(int value);
    // The margin at each end of the groove that the knob's centre line does not enter.
    int MoveRestriction() const { return moveRestriction_; }
    void SetMoveRestriction(int value);
    // For the owning window: the fader's channel and the box that links a fader pair.
    int Number() const { return number_; }
    void SetNumber(int value) { number_ = value; }
    vcl::TCheckBox* LinkCheck() const { return linkCheck_; }
    void SetLinkCheck(vcl::TCheckBox* value);

    const vcl::TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const vcl::TNotifyEvent& handler) { onChange_ = handler; }

    // The usable length of the groove in pixels and the knob's offset from its bottom end.
    int Travel() const { return travel_; }
    int PixelOffset() const { return pixelOffset_; }
    double RelPosition() const { return relPosition_; }
    vcl::TPanel* Knob() const { return knob_; }
    vcl::TBevel* KnobLine() const { return knobLine_; }

    void Loaded() override;
    // The groove; a fader made at run time places its knob at its first paint.
    void Paint(vcl::TCanvas& canvas) override;

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    int KnobLeft() const;
    int KnobTop() const;
    double CurrentRelPosition() const;
    void ApplyRelPosition(double x);
    void UpdateTravel();
    void LayoutPass();
    void SliderResize(vcl::TObject* sender);
    void KnobMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void KnobMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void KnobMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);

    bool initialised_ = false;
    vcl::TPanel* knob_ = nullptr;
    vcl::TBevel* knobLine_ = nullptr;
    int pixelOffset_ = 0;
    int travel_ = 0;
    int min_ = 0;
    int max_ = 0;
    int position_ = 0;
    double relPosition_ = 0.0;
    int btnHeight_ = 0;
    int btnWidth_ = 0;
    int moveRestriction_ = 0;
    vcl::TCheckBox* linkCheck_ = nullptr;
    int number_ = 0;
    int dragStartY_ = 0;
    bool dragging_ = false;
    vcl::TNotifyEvent onChange_;
};

} // namespace controls
