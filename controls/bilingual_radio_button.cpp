#include "controls/bilingual_radio_button.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// A description lists the inherited Caption first and CaptionEnglish before CaptionGerman, so the
// German text is what shows once it is read.
VCL_PUBLISH(TExtRadioButton) {
    p.Property("CaptionEnglish", &TExtRadioButton::CaptionEnglish, &TExtRadioButton::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtRadioButton::CaptionGerman, &TExtRadioButton::SetCaptionGerman);
}

} // namespace controls
