// What the screen knows of a top-level window when it draws it or hit-tests it: a snapshot taken from
// the window system, compared between frames to find what changed.
#pragma once

#include <string>

#include "platform/desktop/paint/geometry.h"
#include "platform/win/types.h"

namespace desktop {

struct WindowView {
    win::HWND hwnd;
    std::string className;
    std::string caption;
    Rect rect; // screen coordinates, frame included
    win::DWORD style = 0;
    win::DWORD exStyle = 0;
    bool visible = false;
    bool enabled = true;
    bool active = false;
    bool iconic = false;
    win::HICON icon; // the window's own (WM_GETICON), null for the default

    // Shown on the screen: visible and not minimised.
    bool Shown() const { return visible && !iconic; }
    friend bool operator==(const WindowView&, const WindowView&) = default;
};

// A snapshot of one window from the window system (caption read with GetWindowTextA: call it on the
// window's own thread).
WindowView ViewOfWindow(win::HWND hwnd);

} // namespace desktop
