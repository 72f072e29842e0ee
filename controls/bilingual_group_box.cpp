#include "controls/bilingual_group_box.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// A description lists the inherited Caption first and CaptionEnglish before CaptionGerman, so the
// German text is what shows once it is read.
VCL_PUBLISH(TExtGroupBox) {
    p.Property("CaptionEnglish", &TExtGroupBox::CaptionEnglish, &TExtGroupBox::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtGroupBox::CaptionGerman, &TExtGroupBox::SetCaptionGerman);
}

} // namespace controls
