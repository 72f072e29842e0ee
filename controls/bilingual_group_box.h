// A group box with a German and an English caption; the German one is shown.
#pragma once

#include "controls/bilingual_caption.h"
#include "platform/vcl/group_box.h"

namespace controls {

class TExtGroupBox : public TBilingualCaption<vcl::TGroupBox> {
    VCL_CLASS(TExtGroupBox, vcl::TGroupBox)

    explicit TExtGroupBox(vcl::TComponent* owner) : TBilingualCaption(owner) {}
};

} // namespace controls
