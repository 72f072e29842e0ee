// A check box with a German and an English caption; the German one is shown.
#pragma once

#include "controls/bilingual_caption.h"
#include "platform/vcl/check_box.h"

namespace controls {

class TExtCheckBox : public TBilingualCaption<vcl::TCheckBox> {
    VCL_CLASS(TExtCheckBox, vcl::TCheckBox)

    explicit TExtCheckBox(vcl::TComponent* owner) : TBilingualCaption(owner) {}
};

} // namespace controls
