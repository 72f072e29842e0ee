#include "controls/bilingual_label.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// A description lists the inherited Caption first and CaptionEnglish before CaptionGerman, so the
// German text is what shows once it is read.
VCL_PUBLISH(TExtLabel) {
    p.Property("CaptionEnglish", &TExtLabel::CaptionEnglish, &TExtLabel::SetCaptionEnglish);
    p.Property("CaptionGerman", &TExtLabel::CaptionGerman, &TExtLabel::SetCaptionGerman);
}

} // namespace controls
