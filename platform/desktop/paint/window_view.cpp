/*
 * Gathers a window's state through separate calls to the window system into one plain value that
 * can be compared and drawn from later.
 */
#include "platform/desktop/paint/window_view.h"

#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace desktop {

WindowView ViewOfWindow(win::HWND hwnd) {
    WindowView v;
    v.hwnd = hwnd;
    char buffer[256];
    int n = win::GetClassNameA(hwnd, buffer, sizeof buffer);
    // A failed call gives an empty name instead of stray buffer bytes.
    v.className.assign(buffer, size_t(n > 0 ? n : 0));
    int length = win::GetWindowTextLengthA(hwnd);
    if (length > 0) {
        // The extra byte holds the terminator that GetWindowTextA writes; the resize drops it and
        // follows the count really copied.
        std::string text(size_t(length) + 1, '\0');
        int got = win::GetWindowTextA(hwnd, text.data(), length + 1);
        text.resize(size_t(got > 0 ? got : 0));
        v.caption = std::move(text);
    }
    win::RECT r{};
    win::GetWindowRect(hwnd, &r);
    v.rect = Rect::FromRECT(r);
    v.style = win::DWORD(win::GetWindowLongA(hwnd, win::GWL_STYLE));
    v.exStyle = win::DWORD(win::GetWindowLongA(hwnd, win::GWL_EXSTYLE));
    v.visible = win::IsWindowVisible(hwnd);
    v.enabled = win::IsWindowEnabled(hwnd);
    v.active = win::GetActiveWindow() == hwnd && win::ApplicationIsActive();
    v.iconic = win::IsIconic(hwnd);
    v.icon = win::HICON{std::uint32_t(win::SendMessageA(hwnd, win::WM_GETICON, win::ICON_SMALL, 0))};
    return v;
}

} // namespace desktop
