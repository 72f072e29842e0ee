/*
 * Converts between the driver's packed mute pair and the Down state of the speed buttons directly
 * inside a strip panel, one function for each direction.
 */
#include "mixer/mute_buttons.h"

#include "driverlink/messages.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/speed_button.h"

namespace mixer {

void SetMuteButtons(vcl::TWinControl* container, int card, win::DWORD value) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        auto* strip = dynamic_cast<vcl::TPanel*>(container->Controls(i));
        if (!strip || strip->Tag() != card)
            continue;
        // Buttons of other pairs stay untouched. A value above 0xFFFF has a nonzero high word, so
        // 0xFFFF0000 releases Tag 0 and presses Tag 1.
        for (int j = 0; j < strip->ControlCount(); ++j)
            if (auto* button = dynamic_cast<vcl::TSpeedButton*>(strip->Controls(j));
                button && button->Tag() / 2 == 0)
                button->SetDown(button->Tag() % 2 == 0 ? win::LOWORD(value) != 0 : value > 0xFFFF);
    }
}

MuteValue MuteValueOf(vcl::TWinControl* strip) {
    MuteValue mute;
    for (int i = 0; i < strip->ControlCount(); ++i) {
        auto* button = dynamic_cast<vcl::TSpeedButton*>(strip->Controls(i));
        if (!button)
            continue;
        mute.pair = button->Tag() / 2;
        win::WORD flag = button->Down() ? driverlink::kPairFlagSet : 0;
        // Each button replaces only its own half, so child order does not affect the value: Tag 2
        // up and Tag 3 down give 0xFFFF0000 with pair 1.
        mute.value = button->Tag() % 2 ? driverlink::PackPair(driverlink::PairLeft(mute.value), flag)
                                       : driverlink::PackPair(flag, driverlink::PairRight(mute.value));
    }
    return mute;
}

} // namespace mixer
