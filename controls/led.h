// One LED of a bar graph: a rectangle filled with ColorOn while on and ColorOff while off, in a black
// frame. Switching it repaints it only when its state really changes.
#pragma once

#include "platform/vcl/shape.h"

namespace controls {

class TLumi : public vcl::TShape {
    VCL_CLASS(TLumi, vcl::TShape)

    explicit TLumi(vcl::TComponent* owner);

    // Written directly: the fill changes when the LED next goes on or off.
    vcl::TColor ColorOn() const { return colorOn_; }
    void SetColorOn(vcl::TColor color) { colorOn_ = color; }
    vcl::TColor ColorOff() const { return colorOff_; }
    void SetColorOff(vcl::TColor color) { colorOff_ = color; }
    // The published _On.
    bool IsOn() const { return on_; }
    void SetOn(bool on);

private:
    vcl::TColor colorOn_ = vcl::TColor(0x00FF00);
    vcl::TColor colorOff_ = vcl::TColor(0x808080);
    bool on_ = false;
};

} // namespace controls
