// The invalid region of the screen: rectangles waiting to be recomposed. A rectangle that overlaps or
// nearly touches another is merged with it when painting their union costs hardly more than painting
// both, so a column of LEDs becomes one rectangle while columns side by side stay apart; past a bound
// on their number, the two whose union wastes least are merged.
#pragma once

#include <vector>

#include "platform/desktop/paint/geometry.h"

namespace desktop {

class Damage {
public:
    void Add(const Rect& r);
    bool empty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    // Hands the rectangles over in out, whose room is used again (a tick hands over dozens, 25 times a
    // second), and starts empty again.
    void TakeInto(std::vector<Rect>& out);

private:
    void MergeCheapestPair();

    std::vector<Rect> rects_;
};

} // namespace desktop
