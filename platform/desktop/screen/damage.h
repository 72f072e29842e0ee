// The invalid region of the screen: rectangles waiting to be recomposed. Overlapping rectangles are
// merged as they come, and many small ones collapse into their bounding box.
#pragma once

#include <vector>

#include "platform/desktop/paint/geometry.h"

namespace desktop {

class Damage {
public:
    void Add(const Rect& r);
    bool empty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    // Hands the rectangles over and starts empty again.
    std::vector<Rect> Take();

private:
    std::vector<Rect> rects_;
};

} // namespace desktop
