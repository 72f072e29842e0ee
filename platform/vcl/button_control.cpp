#include "platform/vcl/button_control.h"

#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"

namespace vcl {

VCL_PUBLISH(TButtonControl) {}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    // The system's buttons treat a double click as a second click.
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption});
    SetTabStop(true);
}

bool TButtonControl::ControlKey(win::WORD key) {
    if (key != win::VK_SPACE)
        return false;
    UserClick();
    return true;
}

} // namespace vcl
