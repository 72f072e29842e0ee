// A count that goes up whenever a control moves, changes parent or changes the frame around its
// client area, and when a form comes or goes. What was worked out from where controls sit (a
// control's form, a container's client origin on the screen) stays valid while the count stands
// still: an LED that changes, which asks for a repaint 25 times a second, then costs no walk up to
// its form. Controls are used from one thread at a time.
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
