// The screen's pixels, recomposed only where they became invalid. Damage comes from the windows'
// content (reported by whoever paints it), from the overlays the screen owns (message boxes, menus),
// and from comparing the window system with the last snapshot (a window moved, shown, hidden, raised,
// activated, renamed). Runs on the GUI thread; another thread reads the pixels under pixelMutex().
#pragma once

#include <cairo.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop/paint/painter.h"
#include "platform/desktop/screen/damage.h"
#include "platform/desktop/screen/scene.h"

namespace desktop {

// Paints the client area of a window. The painter's origin is the client's top-left corner; it is
// clipped to dirty (client coordinates), and what lies outside dirty need not be drawn.
using ClientPainter = std::function<void(win::HWND hwnd, Painter& p, const Rect& client, const Rect& dirty)>;

class Compositor {
public:
    Compositor(int width, int height);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    Scene& scene() { return scene_; }
    void SetClientPainter(ClientPainter painter) { clientPainter_ = std::move(painter); }

    void Invalidate(const Rect& screenRect);
    // A rectangle of a window's content changed; nothing (false) when windows in front hide it all
    // (when a window moves away, the area it uncovers is repainted anyway). A band at an edge that a
    // window in front hides is left out, and so is what lies outside the window.
    bool InvalidateWindowArea(win::HWND hwnd, const Rect& screenRect);
    void InvalidateAll();
    bool HasDamage() const { return !damage_.empty(); }

    // Reads the window system and the tray again, when they changed since the last look, and damages
    // whatever changed.
    void Update();
    // Update, then recompose the damage; returns the recomposed rectangles, kept until the next compose.
    const std::vector<Rect>& Compose();

    cairo_surface_t* surface() const { return surface_; }
    std::mutex& pixelMutex() { return pixelMutex_; }

    // One window alone, frame included, in a new surface that the caller destroys; null when the
    // window is unknown.
    cairo_surface_t* RenderWindow(win::HWND hwnd);

private:
    void PaintArea(Painter& p, const Rect& area);
    void PaintWindow(Painter& p, const WindowView& w, const Rect& area);

    Scene scene_;
    // The window system's and the tray's generations when the scene was last read from them.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seenGenerations_;
    Damage damage_;
    std::vector<Rect> composed_;
    ClientPainter clientPainter_;
    cairo_surface_t* surface_;
    // Kept from frame to frame: a frame of a few LED columns would otherwise spend as much on setting
    // up cairo and the painter as on painting.
    cairo_t* cr_;
    std::unique_ptr<Painter> painter_;
    std::mutex pixelMutex_;
};

} // namespace desktop
