// A count that goes up whenever a control moves, shows or hides, changes parent or its place among
// its siblings, or changes the frame around its client area, and when a form comes or goes. What was
// worked out from where controls sit (a control's form, a container's client origin on the screen,
// its children's bounds) stays valid while the count stands still: an LED that changes, which asks
// for a repaint 25 times a second, then costs no walk up to its form, and its repaint no look at
// every control beside it. Controls are used from one thread at a time.
#pragma once

#include <cstdint>

namespace vcl {

namespace detail {
inline std::uint64_t placementGeneration = 1;
}

inline std::uint64_t PlacementGeneration() {
    return detail::placementGeneration;
}

inline void PlacementChanged() {
    ++detail::placementGeneration;
}

} // namespace vcl
