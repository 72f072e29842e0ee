// A speed button with German and English captions and hints, and OnDown: raised whenever the button
// goes from up to down, whether code sets Down or a click latches it.
#pragma once

#include <string>

#include "platform/vcl/speed_button.h"

namespace controls {

class TExtSpeedButton : public vcl::TSpeedButton {
    VCL_CLASS(TExtSpeedButton, vcl::TSpeedButton)

    explicit TExtSpeedButton(vcl::TComponent* owner) : TSpeedButton(owner) {}

    const std::string& HintGerman() const { return hintGerman_; }
    virtual void SetHintGerman(const std::string& value);
    const std::string& HintEnglish() const { return hintEnglish_; }
    virtual void SetHintEnglish(const std::string& value);
    const std::string& CaptionGerman() const { return captionGerman_; }
    virtual void SetCaptionGerman(const std::string& value);
    const std::string& CaptionEnglish() const { return captionEnglish_; }
    virtual void SetCaptionEnglish(const std::string& value);
    // Re-published Down: the inherited state, with OnDown on the way down. Code that works on the
    // button as a plain speed button uses the inherited setter, which raises no OnDown.
    virtual void SetDown(bool value);
    virtual bool Down() const { return TSpeedButton::Down(); }

    const vcl::TNotifyEvent& OnDown() const { return onDown_; }
    void SetOnDown(const vcl::TNotifyEvent& handler) { onDown_ = handler; }

protected:
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    void DownChanged(bool wasDown);

    vcl::TNotifyEvent onDown_;
    std::string captionEnglish_;
    std::string captionGerman_;
    std::string hintEnglish_;
    std::string hintGerman_;
};

} // namespace controls
