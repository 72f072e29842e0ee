// Internal: every window of the process and the z-order of the top-level ones.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/thread_queue.h"
#include "platform/win/windows.h"

namespace win::detail {

struct WindowData {
    HWND hwnd;
    std::string className;
    WNDPROC proc;
    std::string text;
    DWORD style;
    DWORD exStyle;
    HWND parent;
    HWND owner;
    RECT rect; // screen coordinates for top-level windows, parent client coordinates for children
    LONG_PTR userData = 0;
    HICON icon;
    HMENU systemMenu;
    std::shared_ptr<ThreadQueue> queue;
    bool destroying = false;
};

// The table is guarded by its mutex; no window procedure is called while it is held.
struct WindowTable {
    std::mutex mutex;
    std::map<std::uint32_t, WindowData> windows;
    std::vector<HWND> zOrder; // top-level windows, front to back
    HWND active;
    HWND focus;
    bool appActive = false;
    std::uint32_t nextHandle = 0x00010010;
};

WindowTable& Windows();

// A copy of a window's data, or nothing for a null or stale handle (last error set).
std::optional<WindowData> FindWindowData(HWND hwnd);

// The window procedure and queue of a window, for dispatching.
bool WindowTarget(HWND hwnd, WNDPROC* proc, std::shared_ptr<ThreadQueue>* queue);

void RemoveThreadTimersOf(HWND hwnd);

} // namespace win::detail
