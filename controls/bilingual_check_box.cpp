#include "controls/bilingual_check_box.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// A description lists the inherited Caption first and CaptionEnglish before CaptionGerman, so the
// German text is what shows once it is read.
VCL_PUBLISH(TExtCheckBox) {
    p.Property("CaptionEnglish", &TExtCheckBox::CaptionEnglish, &TExtCheckBox::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtCheckBox::CaptionGerman, &TExtCheckBox::SetCaptionGerman);
}

} // namespace controls
