#include "controls/slider.h"

#include <algorithm>

#include "controls/rounding.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/exceptions.h"

namespace controls {

// In streaming order. The library keeps no defaults with its property tables; the class's defaults
// are Color clBlack, Height 149, Width 4, Min 0, Max 100, Position 0, BtnHeight 14, BtnWidth 24 and
// MoveRestriction 4. Number is always stored.
VCL_PUBLISH(TSlider) {
    p.Property("Color", &TSlider::Color, &TSlider::SetColor);
    p.Property("Height", &TSlider::Height, &TSlider::SetHeight);
    p.Property("Width", &TSlider::Width, &TSlider::SetWidth);
    p.Property("Min", &TSlider::Min, &TSlider::SetMin);
    p.Property("Max", &TSlider::Max, &TSlider::SetMax);
    p.Property("Position", &TSlider::Position, &TSlider::SetPosition);
    p.Property("BtnHeight", &TSlider::BtnHeight, &TSlider::SetBtnHeight);
    p.Property("BtnWidth", &TSlider::BtnWidth, &TSlider::SetBtnWidth);
    p.Property("MoveRestriction", &TSlider::MoveRestriction, &TSlider::SetMoveRestriction);
    p.Property("Number", &TSlider::Number, &TSlider::SetNumber);
    p.Property("LinkCheck", &TSlider::LinkCheck, &TSlider::SetLinkCheck);
    p.Property("OnChange", &TSlider::OnChange, &TSlider::SetOnChange);
}

TSlider::TSlider(vcl::TComponent* owner) : TCustomPanel(owner) {
    SetHeight(149);
    SetWidth(4);
    SetColor(vcl::clBlack);
    SetBevelOuter(vcl::bvNone);
    SetBevelInner(vcl::bvLowered);
    SetCaption("");

    knob_ = new vcl::TPanel(this);
    knob_->SetCaption("");
    knob_->SetWidth(24);
    knob_->SetHeight(14);
    knob_->SetCtl3D(false);
    knob_->SetParentCtl3D(false);
    knob_->SetBorderStyle(vcl::bsSingle);
    knob_->SetBorderWidth(1);
    knob_->SetColor(vcl::clBtnFace);
    knob_->SetOnMouseDown(vcl::TMouseEvent(this, &TSlider::KnobMouseDown));
    knob_->SetOnMouseUp(vcl::TMouseEvent(this, &TSlider::KnobMouseUp));
    knob_->SetOnMouseMove(vcl::TMouseMoveEvent(this, &TSlider::KnobMouseMove));

    travel_ = Height() - 2 * moveRestriction_;
    pixelOffset_ = 0;
    btnHeight_ = 14;
    btnWidth_ = 24;

    knobLine_ = new vcl::TBevel(knob_);
    knobLine_->SetShape(vcl::bsTopLine);
    knobLine_->SetHeight(2);
    knobLine_->SetLeft(1);
    knobLine_->SetStyle(vcl::bsLowered);
    knob_->InsertControl(knobLine_);

    SetOnResize(vcl::TNotifyEvent(this, &TSlider::SliderResize));

    min_ = 0;
    max_ = 100;
    position_ = 0;
    moveRestriction_ = 4;
}

// The knob is centred on the groove, in the parent's coordinates.
int TSlider::KnobLeft() const {
    return Left() + Width() / 2 - btnWidth_ / 2;
}

// The knob's centre lies MoveRestriction above the groove's bottom end at offset 0, and as far below
// its top end at offset Travel.
int TSlider::KnobTop() const {
    return Top() + Height() - btnHeight_ / 2 - pixelOffset_ - moveRestriction_;
}

double TSlider::CurrentRelPosition() const {
    return max_ == min_ ? 0.0 : double(position_ - min_) / double(max_ - min_);
}

void TSlider::ApplyRelPosition(double x) {
    if (ComponentState().Contains(vcl::csLoading))
        return;
    if (x < 0.0 || x > 1.0)
        throw vcl::ERangeError("Wert für Position liegt außerhalb von Min und Max");
    relPosition_ = x;
    position_ = Round(double(max_ - min_) * x + min_);
    pixelOffset_ = Round(travel_ * x);
    if (knob_)
        knob_->SetTop(KnobTop());
    onChange_(this);
}

void TSlider::SetMin(int value) {
    ApplyRelPosition(CurrentRelPosition());
    min_ = value;
}

void TSlider::SetMax(int value) {
    ApplyRelPosition(CurrentRelPosition());
    max_ = value;
}

void TSlider::SetPosition(int value) {
    position_ = value < min_ ? min_ : value > max_ ? max_ : value;
    ApplyRelPosition(CurrentRelPosition());
}

void TSlider::SetLinkCheck(vcl::TCheckBox* value) {
    linkCheck_ = value;
    if (value)
        value->FreeNotification(this);
}

// Travel and offset after a change of the groove's length or margins; the knob follows.
void TSlider::UpdateTravel() {
    travel_ = Height() - 2 * moveRestriction_;
    pixelOffset_ = Round(travel_ * relPosition_);
    if (knob_)
        knob_->SetTop(KnobTop());
}

void TSlider::SetBtnHeight(int value) {
    btnHeight_ = value;
    if (!knob_)
        return;
    knob_->SetHeight(value);
    UpdateTravel();
    if (knobLine_)
        knobLine_->SetTop((knob_->Height() - 4) / 2);
}

void TSlider::SetBtnWidth(int value) {
    btnWidth_ = value;
    if (!knob_)
        return;
    knob_->SetWidth(value);
    knob_->SetLeft(KnobLeft());
    if (knobLine_)
        knobLine_->SetWidth(knob_->Width() - 5);
}

void TSlider::SetMoveRestriction(int value) {
    moveRestriction_ = value;
    UpdateTravel();
}

// The groove keeps its width of 4 whatever width is assigned.
void TSlider::SliderResize(vcl::TObject*) {
    SetWidth(4);
    UpdateTravel();
}

void TSlider::LayoutPass() {
    if (!knob_)
        return;
    knob_->SetLeft(KnobLeft());
    knob_->SetParent(Parent());
    travel_ = Height() - 2 * moveRestriction_;
    ApplyRelPosition(CurrentRelPosition());
    if (knobLine_) {
        knobLine_->SetTop((knob_->Height() - 4) / 2);
        knobLine_->SetWidth(knob_->Width() - 5);
    }
    initialised_ = true;
}

void TSlider::Loaded() {
    TCustomPanel::Loaded();
    LayoutPass();
}

void TSlider::Paint(vcl::TCanvas& canvas) {
    TCustomPanel::Paint(canvas);
    if (!initialised_)
        LayoutPass();
    if (!knob_)
        return;
    knob_->SetLeft(KnobLeft());
    int top = KnobTop();
    if (knob_->Top() != top)
        knob_->SetTop(top);
}

void TSlider::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    TCustomPanel::Notification(component, operation);
    if (operation != vcl::opRemove)
        return;
    // The knob goes before the fader when their common parent is freed.
    if (component == knob_) {
        knob_ = nullptr;
        knobLine_ = nullptr;
    }
    if (component == linkCheck_)
        linkCheck_ = nullptr;
}

void TSlider::KnobMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int y) {
    dragging_ = true;
    dragStartY_ = y;
}

void TSlider::KnobMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    dragging_ = false;
}

// The knob moves with the pointer, so the pointer keeps its place on the knob and DragStartY stays.
void TSlider::KnobMouseMove(vcl::TObject*, vcl::TShiftState, int, int y) {
    if (!dragging_)
        return;
    pixelOffset_ = std::clamp(pixelOffset_ - (y - dragStartY_), 0, std::max(travel_, 0));
    ApplyRelPosition(travel_ == 0 ? 0.0 : double(pixelOffset_) / double(travel_));
}

} // namespace controls
