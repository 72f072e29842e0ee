// A push button with a German and an English caption; the German one is shown.
#pragma once

#include "controls/bilingual_caption.h"
#include "platform/vcl/button.h"

namespace controls {

class TExtButton : public TBilingualCaption<vcl::TButton> {
    VCL_CLASS(TExtButton, vcl::TButton)

    explicit TExtButton(vcl::TComponent* owner) : TBilingualCaption(owner) {}
};

} // namespace controls
