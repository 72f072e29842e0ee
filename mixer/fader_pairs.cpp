/*
 * Links or packs the faders that share a parent panel; both routines walk them with
 * ForEachPairFader.
 */
#include "mixer/fader_pairs.h"

namespace mixer {

void LinkPair(controls::TSlider* fader, vcl::TWinControl* parent) {
    if (!fader)
        for (int i = 0; i < parent->ControlCount() && !fader; ++i)
            fader = dynamic_cast<controls::TSlider*>(parent->Controls(i));
    if (!fader)
        return;
    std::uint32_t unused = 0;
    ForEachPairFader(fader, unused,
                     [](controls::TSlider* leader, std::uint32_t&, controls::TSlider* sibling) {
                         sibling->SetPosition(leader->Position());
                     });
}

std::uint32_t PackFaderPair(controls::TSlider* fader, int scale) {
    std::uint32_t value = 0;
    ForEachPairFader(
        fader, value, [scale](controls::TSlider*, std::uint32_t& packed, controls::TSlider* sibling) {
            // Positions 10 and 20 at scale 512: 5120 enters the high word, then moves low as 10240
            // enters, giving 0x28001400.
            packed = (packed >> 16) | (std::uint32_t(std::uint16_t(sibling->Position() * scale)) << 16);
        });
    return value;
}

} // namespace mixer
