// A person's mouse and keyboard on the screen, and automation's, which takes the same path. The screen
// itself handles what lies outside the windows' client areas: moving a window by its caption, sizing
// it by its sizing frame (through SetWindowPos, so the window's limits and WM_SIZE apply), the
// caption boxes, the system menu, message boxes, the taskbar and its tray icons. In a client area the
// window gets the mouse messages, with client coordinates, and keeps getting them while a button that
// went down there is held (capture). Keys go to the active window as WM_KEYDOWN / WM_KEYUP.
//
// Runs on the GUI thread. Program code is never run from here directly: what the program handles
// (mouse and key messages, system commands, activation) is posted, so that the caller can go on.
#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/screen/compositor.h"

namespace desktop {

enum class MouseButton { Left, Right };

enum class Key { Tab, Space, Enter, Escape, Up, Down, Left, Right, Home, End, PageUp, PageDown, F4 };
std::optional<Key> KeyFromName(std::string_view name);

class ScreenInput {
public:
    ScreenInput(Compositor& compositor, win::DWORD guiThread);

    void MouseDown(Point at, MouseButton button);
    void MouseUp(Point at, MouseButton button);
    void MouseMove(Point at);
    // The second press of a double click (the first one came as MouseDown and MouseUp).
    void DoubleClick(Point at, MouseButton button);
    // False when nothing takes the key (no message box, menu or active window).
    bool KeyPress(Key key);

    // Opens a window's system menu as a popup below its icon.
    void OpenSystemMenu(win::HWND hwnd);

private:
    enum class Grab {
        None,
        Client,
        Caption,
        Sizing,
        FrameBox,
        BoxButton,
        BoxCaption,
        BoxClose,
        Menu,
        TaskButton,
        TrayIcon
    };

    void Press(Point at, MouseButton button, bool doubleClick);
    void PressWindow(const WindowView& w, Point at, MouseButton button, bool doubleClick);
    void PressBox(MessageBoxView& box, Point at);
    void ReleaseBox(MessageBoxView& box, Point at);
    bool BoxKey(MessageBoxView& box, Key key);
    bool MenuKey(Key key);
    void ChooseMenuEntry(int index);
    void CloseMenu();
    void SetPressedFrameBox(win::HWND hwnd, FramePart part);
    void PostClientMouse(win::HWND hwnd, win::UINT message, Point screen, win::WPARAM keys);
    void Activate(win::HWND hwnd);

    Compositor& compositor_;
    Scene& scene_;
    win::DWORD gui_;
    Grab grab_ = Grab::None;
    win::HWND grabWindow_;
    MouseButton grabButton_ = MouseButton::Left;
    Point grabOffset_;
    FramePart grabPart_ = FramePart::Nowhere;
    SizingEdges grabEdges_;
    Rect grabRect_; // the window when its edges were grabbed
    Point grabPoint_;
    int grabIndex_ = -1;
};

} // namespace desktop
