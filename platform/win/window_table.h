// Internal: every window of the process and the z-order of the top-level ones.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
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
    // A live window, or null for a null, stale or foreign handle.
    WindowData* Find(HWND hwnd);
    // A new window under the next handle.
    WindowData& Add(WindowData w);
    void Remove(HWND hwnd);

    std::mutex mutex;
    std::map<std::uint32_t, WindowData> windows; // by handle, so in the order of creation
    std::vector<HWND> zOrder;                    // top-level windows, front to back
    HWND active;
    HWND focus;
    bool appActive = false;
    std::uint32_t nextHandle = 0x00010010;

private:
    // Every message sent or posted looks its window up: a hash finds it in a look or two, where the
    // map costs a cache miss per level of its tree.
    std::unordered_map<std::uint32_t, WindowData*> byHandle_;
};

WindowTable& Windows();

// A copy of a window's data, or nothing for a null or stale handle (last error set).
std::optional<WindowData> FindWindowData(HWND hwnd);

// The window procedure and queue of a window, for dispatching.
bool WindowTarget(HWND hwnd, WNDPROC* proc, std::shared_ptr<ThreadQueue>* queue);

void RemoveThreadTimersOf(HWND hwnd);

} // namespace win::detail
