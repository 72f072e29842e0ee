// A radio button with a German and an English caption; the German one is shown.
#pragma once

#include "controls/bilingual_caption.h"
#include "platform/vcl/radio_button.h"

namespace controls {

class TExtRadioButton : public TBilingualCaption<vcl::TRadioButton> {
    VCL_CLASS(TExtRadioButton, vcl::TRadioButton)

    explicit TExtRadioButton(vcl::TComponent* owner) : TBilingualCaption(owner) {}
};

} // namespace controls
