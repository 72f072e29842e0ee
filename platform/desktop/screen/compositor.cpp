/*
 * Keeps an image of the desktop up to date by repainting only what changed. Update takes a new
 * snapshot of windows and taskbar, compares it with the one in scene_ and adds the differences to
 * damage_; content changes come in through the Invalidate methods. Compose calls Update, takes the
 * collected damage and paints each area into surface_ from back to front. scene_.windows is read
 * as running from front to back, and both painting and the hiding tests depend on that order.
 */
#include "platform/desktop/screen/compositor.h"

#include <algorithm>

#include "platform/desktop/paint/window_frame.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

bool SameIcons(const std::vector<TrayIconView>& a, const std::vector<TrayIconView>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].icon.hwnd != b[i].icon.hwnd || a[i].icon.id != b[i].icon.id ||
            a[i].icon.icon != b[i].icon.icon || a[i].icon.tip != b[i].icon.tip || !(a[i].rect == b[i].rect))
            return false;
    return true;
}

bool SameButtons(const std::vector<TaskbarButton>& a, const std::vector<TaskbarButton>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].hwnd != b[i].hwnd || a[i].caption != b[i].caption || a[i].active != b[i].active ||
            !(a[i].rect == b[i].rect))
            return false;
    return true;
}

} // namespace

Compositor::Compositor(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)),
      painter_(std::make_unique<Painter>(cr_)) {
    scene_.width = width;
    scene_.height = height;
    // Nothing is painted yet, so the first Compose has to cover the whole screen.
    damage_.Add(Rect{0, 0, width, height});
}

Compositor::~Compositor() {
    painter_.reset(); // gives cairo back what it saved
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Compositor::Invalidate(const Rect& r) {
    damage_.Add(r.Intersect(Rect{0, 0, scene_.width, scene_.height}));
}

bool Compositor::InvalidateWindowArea(win::HWND hwnd, const Rect& screenRect) {
    // What windows in front hide is left out where that leaves a rectangle, so that repainting the
    // change does not repaint them too.
    Rect shows = screenRect;
    // Goes from the front down to hwnd, using the last snapshot. A change 100 wide whose right 40
    // columns lie under a nearer window shrinks to 60 wide.
    for (const WindowView& w : scene_.windows) {
        if (w.hwnd == hwnd) {
            // Content scrolled or sized out of its window does not show either.
            shows = shows.Intersect(w.rect);
            break;
        }
        if (!w.Shown())
            continue;
        shows = shows.Outside(w.rect);
        if (shows.empty())
            return false; // hidden by the windows in front, as most LEDs of a window behind others
    }
    if (shows.empty())
        return false;
    Invalidate(shows);
    return true;
}

void Compositor::InvalidateAll() {
    Invalidate(Rect{0, 0, scene_.width, scene_.height});
}

void Compositor::Update() {
    // Reading every window's state takes the window table's lock a dozen times per window; a compose
    // for a content change alone need not.
    std::uint64_t windows = win::WindowSystemGeneration();
    std::uint64_t tray = win::TrayGeneration();
    if (seenGenerations_ && *seenGenerations_ == std::pair(windows, tray))
        return;
    // Both counters were read before the state they stand for, so a change made during the reading
    // leaves this pair out of date and the next Update reads again.
    seenGenerations_ = std::pair(windows, tray);
    std::vector<WindowView> now;
    for (win::HWND hwnd : win::TopLevelWindows())
        if (win::IsWindow(hwnd))
            now.push_back(ViewOfWindow(hwnd));
    const auto& before = scene_.windows;
    for (size_t i = 0; i < now.size(); ++i) {
        const WindowView& w = now[i];
        size_t j = 0;
        while (j < before.size() && before[j].hwnd != w.hwnd)
            ++j;
        if (j == before.size()) {
            if (w.Shown())
                Invalidate(w.rect);
            continue;
        }
        // A new position in the list counts as a change, since it can alter which window hides
        // which: when A, B, C becomes B, A, C, A and B are damaged and C is not. The old rectangle
        // is damaged too, because a moved window uncovers what was behind it.
        if (i != j || !(before[j] == w)) {
            if (before[j].Shown())
                Invalidate(before[j].rect);
            if (w.Shown())
                Invalidate(w.rect);
        }
    }
    for (const auto& old : before) {
        bool gone =
            std::none_of(now.begin(), now.end(), [&](const WindowView& w) { return w.hwnd == old.hwnd; });
        if (gone && old.Shown())
            Invalidate(old.rect);
    }
    // before refers to this vector, so it may be replaced only after both comparisons.
    scene_.windows = std::move(now);

    TaskbarView bar = LayoutTaskbar(scene_.width, scene_.height, scene_.windows, win::TrayIcons());
    if (!SameIcons(bar.icons, scene_.taskbar.icons) || !SameButtons(bar.buttons, scene_.taskbar.buttons) ||
        !(bar.bar == scene_.taskbar.bar))
        Invalidate(bar.bar);
    scene_.taskbar = std::move(bar);
}

// The lock covers the painting alone; reading the windows and taking the damage come before it.
// The returned list is a member that the next call overwrites.
const std::vector<Rect>& Compositor::Compose() {
    Update();
    damage_.TakeInto(composed_);
    if (composed_.empty())
        return composed_;
    std::lock_guard lock(pixelMutex_);
    for (const Rect& area : composed_) {
        PainterScope scope(*painter_);
        painter_->Clip(area);
        PaintArea(*painter_, area);
    }
    painter_->Flush();
    cairo_surface_flush(surface_);
    return composed_;
}

void Compositor::PaintArea(Painter& p, const Rect& area) {
    // Windows are opaque: what lies behind the frontmost one that covers the whole area never shows.
    auto covering = std::find_if(scene_.windows.begin(), scene_.windows.end(),
                                 [&](const WindowView& w) { return w.Shown() && w.rect.Contains(area); });
    // A reverse iterator yields the element before its base, hence covering + 1: with A, B, C and
    // B covering the area, painting starts at B and goes on to A, leaving out C and the desktop.
    auto from = std::make_reverse_iterator(covering == scene_.windows.end() ? covering : covering + 1);
    if (from == scene_.windows.rbegin())
        p.Fill(area, colors::kDesktop);
    for (auto it = from; it != scene_.windows.rend(); ++it)
        if (it->Shown() && it->rect.Intersects(area))
            PaintWindow(p, *it, area);
    if (scene_.taskbar.bar.Intersects(area))
        PaintTaskbar(p, scene_.taskbar);
    for (size_t i = 0; i < scene_.boxes.size(); ++i)
        if (scene_.boxes[i].frame.window.Intersects(area))
            PaintMessageBox(p, scene_.boxes[i], i + 1 == scene_.boxes.size());
    if (scene_.menu && scene_.menu->rect.Intersects(area))
        PaintPopupMenu(p, *scene_.menu);
}

void Compositor::PaintWindow(Painter& p, const WindowView& w, const Rect& area) {
    FrameLayout layout = LayoutFrame(w);
    Rect inWindow = area.Intersect(w.rect);
    // An area wholly inside the client, as from a content change, needs no frame.
    if (!layout.client.Contains(inWindow)) {
        FramePart pressed = scene_.pressed.hwnd == w.hwnd ? scene_.pressed.part : FramePart::Nowhere;
        // An open message box has the activation, as far as anyone can see.
        WindowView shown = w;
        shown.active = w.active && scene_.boxes.empty();
        PaintFrame(p, shown, layout, pressed);
    }
    Rect dirty = inWindow.Intersect(layout.client);
    if (dirty.empty())
        return;
    PainterScope scope(p);
    // The clip comes before the translation because dirty is in screen coordinates, while the
    // client painter sees the client's corner as 0,0. With the client at (104, 123), a dirty
    // corner at (110, 130) becomes (6, 7).
    p.Clip(dirty);
    p.Translate(layout.client.x, layout.client.y);
    Rect client{0, 0, layout.client.w, layout.client.h};
    Rect dirtyInClient = dirty.Offset(-layout.client.x, -layout.client.y);
    if (clientPainter_)
        clientPainter_(w.hwnd, p, client, dirtyInClient);
    else
        p.Fill(client, colors::kBtnFace);
}

// Paints one window alone, even when it is covered or not shown. The caller owns the returned
// surface and must destroy it; a window missing from the snapshot or with an empty rectangle gives
// null.
cairo_surface_t* Compositor::RenderWindow(win::HWND hwnd) {
    Update();
    const WindowView* found = scene_.FindWindow(hwnd);
    if (!found || found->rect.empty())
        return nullptr;
    WindowView w = *found;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w.rect.w, w.rect.h);
    cairo_t* cr = cairo_create(surface);
    {
        // The block ends the Painter before cairo_destroy, the same order the destructor keeps.
        Painter p(cr);
        p.Translate(-w.rect.x, -w.rect.y);
        PaintWindow(p, w, w.rect);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

} // namespace desktop
