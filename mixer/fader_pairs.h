// The fader routines of the analog windows: walking a window's faders, walking the pair that shares a
// fader's parent panel, and linking a pair (the second fader takes the first one's position).
#pragma once

#include <cstdint>

#include "controls/slider.h"
#include "platform/vcl/win_control.h"

namespace mixer {

// routine(fader) for every fader the window owns, in component order.
template <class Routine> void ForEachFader(vcl::TComponent* window, Routine routine) {
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* fader = dynamic_cast<controls::TSlider*>(window->Components(i)))
            routine(fader);
}

// routine(fader, context, sibling) for every fader among fader's parent's children, in child order.
template <class Routine>
void ForEachPairFader(controls::TSlider* fader, std::uint32_t& context, Routine routine) {
    vcl::TWinControl* parent = fader->Parent();
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<controls::TSlider*>(parent->Controls(i)))
            routine(fader, context, sibling);
}

// Without a fader, the first fader among parent's children leads. Every fader of the leader's parent
// (the leader too) takes the leader's position, each change raising its OnChange.
void LinkPair(controls::TSlider* fader, vcl::TWinControl* parent);

// The pair's driver value: each fader of fader's pair, in child order, shifts the value right by 16
// and puts Position × scale into the high word, so the first (left) ends in the low word.
std::uint32_t PackFaderPair(controls::TSlider* fader, int scale);

} // namespace mixer
