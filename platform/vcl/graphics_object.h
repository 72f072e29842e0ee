// Base of fonts, brushes and pens: tells its owner (a control or a canvas) when it changes.
#pragma once

#include "platform/vcl/event.h"
#include "platform/vcl/persistent.h"

namespace vcl {

class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

protected:
    void Changed() { onChange_(this); }

private:
    TNotifyEvent onChange_;
};

} // namespace vcl
