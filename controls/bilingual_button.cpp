#include "controls/bilingual_button.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// A description lists the inherited Caption first and CaptionEnglish before CaptionGerman, so the
// German text is what shows once it is read.
VCL_PUBLISH(TExtButton) {
    p.Property("CaptionEnglish", &TExtButton::CaptionEnglish, &TExtButton::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtButton::CaptionGerman, &TExtButton::SetCaptionGerman);
}

} // namespace controls
