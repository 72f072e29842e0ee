#include "platform/desktop/screen/damage.h"

namespace desktop {

namespace {
constexpr size_t kMaxRects = 16;
} // namespace

void Damage::Add(const Rect& r) {
    if (r.empty())
        return;
    Rect merged = r;
    // Absorb every rectangle that touches the new one, until none does.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i].Contains(merged))
                return;
            if (merged.Inflate(1).Intersects(rects_[i])) {
                merged = merged.Union(rects_[i]);
                rects_.erase(rects_.begin() + long(i));
                again = true;
                break;
            }
        }
    }
    rects_.push_back(merged);
    if (rects_.size() > kMaxRects) {
        Rect all;
        for (const Rect& each : rects_)
            all = all.Union(each);
        rects_.assign(1, all);
    }
}

std::vector<Rect> Damage::Take() {
    std::vector<Rect> out;
    out.swap(rects_);
    return out;
}

} // namespace desktop
