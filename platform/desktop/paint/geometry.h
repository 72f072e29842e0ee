// Integer pixel geometry of the screen: points and rectangles (x, y, width, height).
#pragma once

#include <algorithm>

#include "platform/win/types.h"

namespace desktop {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    bool Contains(const Rect& r) const {
        return r.empty() || (r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom());
    }
    bool Intersects(const Rect& r) const {
        return !empty() && !r.empty() && x < r.right() && r.x < right() && y < r.bottom() && r.y < bottom();
    }
    Rect Intersect(const Rect& r) const {
        int l = std::max(x, r.x), t = std::max(y, r.y);
        int rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        return rr > l && b > t ? Rect{l, t, rr - l, b - t} : Rect{};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    Rect Union(const Rect& r) const {
        if (empty())
            return r;
        if (r.empty())
            return *this;
        int l = std::min(x, r.x), t = std::min(y, r.y);
        return Rect{l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    // The part of this rectangle outside r when that part is one rectangle (r covers a band at an
    // edge); the whole rectangle when the rest would take more than one; empty when r covers it.
    Rect Outside(const Rect& r) const {
        Rect in = Intersect(r);
        if (in.empty())
            return *this;
        if (in == *this)
            return Rect{};
        if (in.x == x && in.right() == right()) {
            if (in.y == y)
                return Rect{x, in.bottom(), w, bottom() - in.bottom()};
            if (in.bottom() == bottom())
                return Rect{x, y, w, in.y - y};
        }
        if (in.y == y && in.bottom() == bottom()) {
            if (in.x == x)
                return Rect{in.right(), y, right() - in.right(), h};
            if (in.right() == right())
                return Rect{x, y, in.x - x, h};
        }
        return *this;
    }
    Rect Offset(int dx, int dy) const { return Rect{x + dx, y + dy, w, h}; }
    Rect Inflate(int d) const { return Rect{x - d, y - d, w + 2 * d, h + 2 * d}; }
    Point Center() const { return Point{x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;

    static Rect FromRECT(const win::RECT& r) {
        return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
};

} // namespace desktop
