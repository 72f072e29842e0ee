/*
 * Publishes the LED's properties and shows its state through the brush colour of the inherited
 * shape, which changes only on a real switch.
 */
#include "controls/led.h"

#include "platform/vcl/class_publisher.h"

namespace controls {

// Defaults: ColorOn $00FF00, ColorOff $808080, _On false, Width 16, Height 6.
VCL_PUBLISH(TLumi) {
    p.Property("ColorOn", &TLumi::ColorOn, &TLumi::SetColorOn);
    p.Property("ColorOff", &TLumi::ColorOff, &TLumi::SetColorOff);
    p.Property("_On", &TLumi::IsOn, &TLumi::SetOn);
    p.Property("Width", &TLumi::Width, &TLumi::SetWidth);
    p.Property("Height", &TLumi::Height, &TLumi::SetHeight);
}

TLumi::TLumi(vcl::TComponent* owner) : TShape(owner) {
    SetHeight(6);
    SetWidth(16);
    on_ = false;
    colorOff_ = vcl::TColor(0x808080);
    colorOn_ = vcl::TColor(0x00FF00);
    // Set by hand because SetOn(false) would return early here, on_ being false already, and leave
    // the brush without the off colour.
    Brush()->SetColor(colorOff_);
    Pen()->SetColor(vcl::clBlack);
}

void TLumi::SetOn(bool on) {
    if (on == on_)
        return;
    Brush()->SetColor(on ? colorOn_ : colorOff_);
    on_ = on;
}

} // namespace controls
