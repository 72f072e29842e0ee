// What the screen shows, back to front: the desktop, the top-level windows, the taskbar, the open
// message boxes and an open popup menu; plus the caption box held down by the mouse.
#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/paint/message_box_view.h"
#include "platform/desktop/paint/popup_menu_view.h"
#include "platform/desktop/paint/taskbar.h"
#include "platform/desktop/paint/window_frame.h"

namespace desktop {

struct PressedFrameBox {
    win::HWND hwnd;
    FramePart part = FramePart::Nowhere;
};

struct Scene {
    int width = 800;
    int height = 600;
    std::vector<WindowView> windows; // front to back
    TaskbarView taskbar;
    std::vector<MessageBoxView> boxes; // the topmost last
    std::optional<PopupMenuView> menu;
    PressedFrameBox pressed;

    const WindowView* FindWindow(win::HWND hwnd) const;
};

} // namespace desktop
