// The mute buttons of the analog windows' strips and the driver's mute pair: low word left, high word
// right, 0xFFFF muted and 0 not. A button's Tag is its channel, Tag div 2 its pair.
#pragma once

#include "platform/vcl/win_control.h"
#include "platform/win/types.h"

namespace mixer {

// Sets the buttons of pair 0 in container's strip panels of card from the pair value.
void SetMuteButtons(vcl::TWinControl* container, int card, win::DWORD value);

struct MuteValue {
    win::DWORD value = 0;
    int pair = 0; // of the strip's last button
};
// The pair value of the strip's buttons.
MuteValue MuteValueOf(vcl::TWinControl* strip);

} // namespace mixer
