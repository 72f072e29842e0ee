/*
 * Detects a change from up to down by comparing Down before and after the inherited call: SetDown
 * and MouseUp both hand the earlier state to DownChanged, which raises OnDown. German texts also
 * go to the visible caption and hint, while English ones are only stored.
 */
#include "controls/bilingual_speed_button.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

VCL_PUBLISH(TExtSpeedButton) {
    p.Property("OnDown", &TExtSpeedButton::OnDown, &TExtSpeedButton::SetOnDown);
    p.Property("HintEnglish", &TExtSpeedButton::HintEnglish, &TExtSpeedButton::SetHintEnglish);
    p.Property("HintGerman", &TExtSpeedButton::HintGerman, &TExtSpeedButton::SetHintGerman);
    p.Property("CaptionEnglish", &TExtSpeedButton::CaptionEnglish, &TExtSpeedButton::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtSpeedButton::CaptionGerman, &TExtSpeedButton::SetCaptionGerman);
    p.Property("Down", &TExtSpeedButton::Down, &TExtSpeedButton::SetDown);
}

void TExtSpeedButton::SetHintGerman(const std::string& value) {
    hintGerman_ = value;
    SetHint(value);
}

void TExtSpeedButton::SetHintEnglish(const std::string& value) {
    hintEnglish_ = value;
}

void TExtSpeedButton::SetCaptionGerman(const std::string& value) {
    captionGerman_ = value;
    SetCaption(value);
}

void TExtSpeedButton::SetCaptionEnglish(const std::string& value) {
    captionEnglish_ = value;
}

// Setting Down on a button already down, or letting it up, raises nothing; an unassigned handler
// is skipped.
void TExtSpeedButton::DownChanged(bool wasDown) {
    if (Down() && !wasDown && onDown_)
        onDown_(this);
}

void TExtSpeedButton::SetDown(bool value) {
    bool wasDown = Down();
    TSpeedButton::SetDown(value);
    DownChanged(wasDown);
}

// The inherited handler is where a click toggles or latches the button.
void TExtSpeedButton::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    // Must be read before the inherited call; read afterwards, both states would match and a click
    // would not raise OnDown.
    bool wasDown = Down();
    TSpeedButton::MouseUp(button, shift, x, y);
    DownChanged(wasDown);
}

} // namespace controls
