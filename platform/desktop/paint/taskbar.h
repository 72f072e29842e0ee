// The taskbar along the bottom of the screen: a button per window (a minimised window is restored
// from it) and the notification area with the tray icons.
#pragma once

#include <vector>

#include "platform/desktop/paint/painter.h"
#include "platform/desktop/paint/window_view.h"
#include "platform/win/tray.h"

namespace desktop {

inline constexpr int kTaskbarHeight = 28;

struct TaskbarButton {
    win::HWND hwnd;
    std::string caption;
    win::HICON icon;
    bool active = false;
    Rect rect;
};

struct TrayIconView {
    win::TrayIcon icon;
    Rect rect;
};

struct TaskbarView {
    Rect bar;
    Rect tray;
    std::vector<TaskbarButton> buttons;
    std::vector<TrayIconView> icons;
};

// Windows get a button when they are visible (or minimised), have a caption and are no tool windows.
TaskbarView LayoutTaskbar(int screenWidth, int screenHeight, const std::vector<WindowView>& windows,
                          const std::vector<win::TrayIcon>& trayIcons);
void PaintTaskbar(Painter& p, const TaskbarView& bar);

} // namespace desktop
