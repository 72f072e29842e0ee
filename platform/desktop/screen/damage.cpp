#include "platform/desktop/screen/damage.h"

#include <cstdint>

namespace desktop {

namespace {

// Enough for every LED column of four mixer windows to stay apart.
constexpr size_t kMaxRects = 64;
// Pixels a merge may repaint needlessly: none. A repaint that stays inside one opaque control (an LED
// column) starts there; the union of two neighbouring columns would repaint the panel under both,
// with the scale captions between them, which costs far more than a second small repaint.
constexpr std::int64_t kSlack = 0;

std::int64_t Area(const Rect& r) {
    return r.empty() ? 0 : std::int64_t(r.w) * r.h;
}

// What painting a and b as their union costs beyond painting them apart.
std::int64_t Waste(const Rect& a, const Rect& b) {
    return Area(a.Union(b)) - Area(a) - Area(b) + Area(a.Intersect(b));
}

// Rectangles apart from each other waste at least the gap between them when merged, more than no slack.
static_assert(kSlack == 0);
bool OverlapOrTouch(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

} // namespace

void Damage::Add(const Rect& r) {
    if (r.empty())
        return;
    // Most requests (an LED of a column already damaged) fall inside a rectangle: the cheap test first.
    for (const Rect& known : rects_)
        if (known.Contains(r))
            return;
    Rect merged = r;
    // Absorb every rectangle that the new one covers, overlaps or nearly touches, until none is left.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i].Contains(merged))
                return;
            if (OverlapOrTouch(merged, rects_[i]) && Waste(merged, rects_[i]) <= kSlack) {
                merged = merged.Union(rects_[i]);
                rects_.erase(rects_.begin() + long(i));
                again = true;
                break;
            }
        }
    }
    rects_.push_back(merged);
    if (rects_.size() > kMaxRects)
        MergeCheapestPair();
}

void Damage::MergeCheapestPair() {
    size_t best_i = 0, best_j = 1;
    std::int64_t least = Waste(rects_[0], rects_[1]);
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j)
            if (std::int64_t waste = Waste(rects_[i], rects_[j]); waste < least) {
                least = waste;
                best_i = i;
                best_j = j;
            }
    rects_[best_i] = rects_[best_i].Union(rects_[best_j]);
    rects_.erase(rects_.begin() + long(best_j));
}

void Damage::TakeInto(std::vector<Rect>& out) {
    // Copied, so that both lists keep their room: a tick adds dozens of rectangles one by one.
    out.assign(rects_.begin(), rects_.end());
    rects_.clear();
}

} // namespace desktop
