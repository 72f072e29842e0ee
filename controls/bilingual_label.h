// A label with a German and an English caption; the German one is shown.
#pragma once

#include "controls/bilingual_caption.h"
#include "platform/vcl/label.h"

namespace controls {

class TExtLabel : public TBilingualCaption<vcl::TLabel> {
    VCL_CLASS(TExtLabel, vcl::TLabel)

    explicit TExtLabel(vcl::TComponent* owner) : TBilingualCaption(owner) {}
};

} // namespace controls
