/*
 * Implements windows on one process-wide table: classes, creation and destruction, styles,
 * geometry, z-order, activation and focus. Functions copy a window's data out, or change it
 * through Edit, under the table mutex and release it before they send messages, because window
 * procedures call back into these same functions. Edits of top-level windows end in
 * WindowSystemChanged, which raises a counter and calls the screen's observer. ShowWindow and
 * SetWindowPos lead on to SetActiveWindow, which reorders the windows and sends the activation
 * messages.
 */
#include "platform/win/windows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/paths.h"
#include "platform/win/window_table.h"

namespace win {

namespace detail {

WindowTable& Windows() {
    static WindowTable table;
    return table;
}

// Takes no lock itself: the caller holds the table mutex, and the pointer may be used only until
// that is released, since Remove frees the entry.
WindowData* WindowTable::Find(HWND hwnd) {
    auto found = byHandle_.find(hwnd.value);
    return found == byHandle_.end() ? nullptr : found->second;
}

// Handles rise by 4 from 0x00010010, so the first three windows get 0x10010, 0x10014 and 0x10018,
// and a destroyed window's handle is not given out again before the 32-bit counter wraps.
WindowData& WindowTable::Add(WindowData w) {
    w.hwnd = HWND{nextHandle};
    nextHandle += 4;
    WindowData& added = windows.emplace(w.hwnd.value, std::move(w)).first->second;
    // The hash can point into the map because a std::map entry keeps its address until it is
    // erased.
    byHandle_.emplace(added.hwnd.value, &added);
    return added;
}

// Both containers must lose the entry under the same lock: a pointer left in byHandle_ would refer
// to freed memory.
void WindowTable::Remove(HWND hwnd) {
    byHandle_.erase(hwnd.value);
    windows.erase(hwnd.value);
}

namespace {

// A window's data, under the table lock the caller holds; null (last error set) for a stale handle.
WindowData* Lookup(WindowTable& table, HWND hwnd) {
    WindowData* w = table.Find(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

} // namespace

std::optional<WindowData> FindWindowData(HWND hwnd) {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    WindowData* w = Lookup(table, hwnd);
    // The copy is a snapshot: callers may keep it across messages without the lock, but changes
    // made meanwhile do not show in it.
    return w ? std::optional<WindowData>(*w) : std::nullopt;
}

bool WindowTarget(HWND hwnd, WNDPROC* proc, std::shared_ptr<ThreadQueue>* queue) {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    WindowData* w = Lookup(table, hwnd);
    if (!w)
        return false;
    *proc = w->proc;
    *queue = w->queue;
    return true;
}

} // namespace detail

using detail::WindowData;
using detail::Windows;

namespace {

struct WindowClass {
    WNDCLASSA wc;
    std::string name;
    WORD atom;
};

std::mutex classesMutex;
std::vector<WindowClass> classes;
// Guarded by classesMutex, like the list.
WORD nextAtom = 0xC000;

// Popups and owned windows count as top-level too; WS_CHILD alone decides.
bool IsTopLevel(const WindowData& w) {
    return !(w.style & WS_CHILD);
}

std::mutex observerMutex;
std::function<void()> observer;
std::atomic<std::uint64_t> generation{0};

// Tells the screen; never under the table lock, since the observer may read the table.
void WindowSystemChanged() {
    // Raised before the observer runs, so an observer that asks for the generation already sees
    // the new number.
    generation.fetch_add(1, std::memory_order_release);
    std::function<void()> notify;
    {
        // The observer is copied out and called without observerMutex, so it may itself call
        // SetWindowSystemObserver.
        std::lock_guard lock(observerMutex);
        notify = observer;
    }
    if (notify)
        notify();
}

// Edits a window's data under the table lock; false for a stale handle.
template <class F> bool Edit(HWND hwnd, F&& edit) {
    bool topLevel;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        WindowData* w = detail::Lookup(table, hwnd);
        if (!w)
            return false;
        // The mutex is not recursive: an edit must work on the table it is handed and must not
        // call functions such as GetFocus or FindWindowData, which lock it again.
        edit(*w, table);
        // Read after the edit, so a changed WS_CHILD bit counts with its new value, and kept in a
        // local because w must not be used once the lock is gone.
        topLevel = IsTopLevel(*w);
    }
    if (topLevel)
        WindowSystemChanged();
    return true;
}

// Frame thickness and caption height of a window style.
RECT FrameOf(DWORD style, DWORD exStyle) {
    LONG border = 0;
    if (style & WS_THICKFRAME)
        border = kSizeFrame;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = kDialogFrame;
    else if (style & WS_BORDER)
        border = kThinBorder;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both have to be set; WS_BORDER
    // alone gives a thin border and no caption.
    LONG caption = ((style & WS_CAPTION) == WS_CAPTION) ? kCaptionHeight : 0;
    return RECT{border, border + caption, border, border};
}

// Places a top-level window at the front of its band (topmost windows first).
void PlaceInZOrder(detail::WindowTable& table, HWND hwnd, bool topmost) {
    auto& z = table.zOrder;
    // Taking the window out first keeps each handle in the list once. It must come before the
    // search, since erasing invalidates the position found.
    z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
    auto pos = z.begin();
    if (!topmost)
        pos = std::find_if(z.begin(), z.end(), [&](HWND other) {
            // A normal window goes in front of the first one that is not topmost. With topmost A
            // and B above normal C and D, placing D gives A, B, D, C; a topmost window goes to the
            // very front.
            WindowData* w = table.Find(other);
            return !w || !(w->exStyle & WS_EX_TOPMOST);
        });
    z.insert(pos, hwnd);
}

void PlaceAtBottom(detail::WindowTable& table, HWND hwnd) {
    auto& z = table.zOrder;
    z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
    z.push_back(hwnd);
}

// The next visible, enabled top-level window to activate when the active one goes away.
HWND NextToActivate(HWND leaving) {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    for (HWND hwnd : table.zOrder) {
        if (hwnd == leaving)
            continue;
        // Find needs no null check: creation and destruction change the table and zOrder under one
        // lock, so a handle in the list has an entry.
        auto& w = *table.Find(hwnd);
        if ((w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !w.destroying)
            return hwnd;
    }
    // With no candidate left the caller passes null to SetActiveWindow, which leaves no window
    // active.
    return nullptr;
}

void SendSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    WPARAM kind = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    // The client width goes in the low word and the height in the high one: 300 by 200 is sent as
    // 0x00C8012C.
    SendMessageA(hwnd, WM_SIZE, kind, LPARAM(MAKELONG(WORD(client.right), WORD(client.bottom))));
}

} // namespace

WORD RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(classesMutex);
    // Names are compared without regard to case, so "Main" and "MAIN" are the same class.
    for (const auto& c : classes)
        if (EqualNoCase(c.name, wc->lpszClassName)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    classes.push_back({*wc, wc->lpszClassName, nextAtom++});
    // The caller's string may be gone after this call; the class is known by its own copy in name,
    // and the borrowed pointer is cleared so that nothing follows it later.
    classes.back().wc.lpszClassName = nullptr;
    return classes.back().atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    std::lock_guard lock(classesMutex);
    auto it = std::find_if(classes.begin(), classes.end(),
                           [&](const WindowClass& c) { return className && EqualNoCase(c.name, className); });
    if (it == classes.end()) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // Windows already created from the class keep working, since each holds its own copy of the
    // procedure, class name and icon.
    classes.erase(it);
    return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // A copy, so that classesMutex is free again before the creation messages run: a WM_CREATE
    // handler may create further windows or register classes.
    WindowClass cls;
    {
        std::lock_guard lock(classesMutex);
        auto it = std::find_if(classes.begin(), classes.end(), [&](const WindowClass& c) {
            return className && EqualNoCase(c.name, className);
        });
        if (it == classes.end()) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        cls = *it;
    }
    if ((style & WS_CHILD) && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A default x sets y to 0 as well, whatever was passed, and a default width does the same to
    // the height. This has to precede the sums for the rectangle, where the marker value would be
    // taken as a coordinate.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;

    HWND hwnd;
    bool visible = style & WS_VISIBLE;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        WindowData w{};
        w.className = cls.name;
        w.proc = cls.wc.lpfnWndProc;
        w.text = windowName ? windowName : "";
        // The window starts hidden even when WS_VISIBLE was asked for. ShowWindow at the end sees
        // a real change from hidden to visible, so WM_SHOWWINDOW follows WM_CREATE.
        w.style = style & ~WS_VISIBLE;
        w.exStyle = exStyle;
        // The one parent argument means two things: a child is placed inside that window, while
        // any other window is merely owned by it. DestroyWindow follows both links.
        if (style & WS_CHILD)
            w.parent = parent;
        else
            w.owner = parent;
        w.rect = RECT{x, y, x + width, y + height};
        w.icon = cls.wc.hIcon;
        // The creator's queue becomes the window's own, and DestroyWindow compares against it to
        // turn away other threads.
        w.queue = detail::CurrentQueue();
        hwnd = table.Add(std::move(w)).hwnd;
        if (!(style & WS_CHILD))
            PlaceInZOrder(table, hwnd, exStyle & WS_EX_TOPMOST);
    }
    if (!(style & WS_CHILD))
        WindowSystemChanged();
    CREATESTRUCTA cs{param, instance, menu,        parent,     height,    width,
                     y,     x,        LONG(style), windowName, className, exStyle};
    // A zero from WM_NCCREATE skips WM_CREATE altogether. Either refusal goes through
    // DestroyWindow, so the procedure still gets WM_DESTROY and WM_NCDESTROY; the error is set
    // afterwards so that the clean-up cannot overwrite it.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (visible)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    auto data = detail::FindWindowData(hwnd);
    if (!data || data->destroying)
        return FALSE;
    // Only the thread whose queue the window belongs to may destroy it.
    if (data->queue != detail::CurrentQueue()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Marked before any message goes out: a handler that calls DestroyWindow again gets FALSE
    // instead of recursing, and NextToActivate passes this window over.
    Edit(hwnd, [](WindowData& w, auto&) { w.destroying = true; });

    // Owned windows and children go first.
    std::vector<HWND> dependents;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        // The handles are gathered first, because destroying a dependent locks the mutex and
        // erases from the map being walked here.
        for (auto& [id, w] : table.windows)
            if ((w.owner == hwnd || w.parent == hwnd) && !w.destroying)
                dependents.push_back(w.hwnd);
    }
    for (HWND dependent : dependents)
        DestroyWindow(dependent);

    // Hiding comes while the window is still in the table, so that ShowWindow can hand the
    // activation to another window.
    if (IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    // Both messages are sent before the entry is removed, so handlers can still read the window's
    // text and user data.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    detail::RemoveThreadTimersOf(hwnd);
    DestroySystemMenuOf(hwnd);
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        // The entry, its place in the z-order and the active and focus handles go under one lock,
        // so no other thread finds a handle there without its window.
        table.Remove(hwnd);
        table.zOrder.erase(std::remove(table.zOrder.begin(), table.zOrder.end(), hwnd), table.zOrder.end());
        if (table.active == hwnd)
            table.active = nullptr;
        if (table.focus == hwnd)
            table.focus = nullptr;
    }
    // The entry is gone by now, so the copy made at the start tells whether the window was
    // top-level.
    if (IsTopLevel(*data))
        WindowSystemChanged();
    return TRUE;
}

// Gives a message its standard effect when the window procedure passes it on. The text and icon
// messages read and write the window's table entry, which is where SetWindowTextA and
// GetWindowTextA end up. An unhandled message returns 0, which for WM_CREATE lets the creation go
// on, as only -1 stops it.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETTEXT:
        return Edit(hwnd,
                    [&](WindowData& w, auto&) { w.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : ""; });
    case WM_GETTEXTLENGTH: {
        auto data = detail::FindWindowData(hwnd);
        return data ? LRESULT(data->text.size()) : 0;
    }
    case WM_GETTEXT: {
        auto data = detail::FindWindowData(hwnd);
        if (!data || wParam == 0 || !lParam)
            return 0;
        // wParam is the buffer's size including the final zero: for a text of 10 characters and a
        // size of 5, four are copied and the fifth byte is the zero.
        size_t n = std::min<size_t>(data->text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), data->text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return LRESULT(n);
    }
    case WM_GETICON: {
        auto data = detail::FindWindowData(hwnd);
        return data ? LRESULT(data->icon.value) : 0;
    }
    case WM_SETICON: {
        HICON previous;
        Edit(hwnd, [&](WindowData& w, auto&) {
            previous = w.icon;
            w.icon = HICON{std::uint32_t(lParam)};
        });
        return LRESULT(previous.value);
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are for the system's own use, so they are masked
        // off before the comparison: 0xF063 still counts as SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Sent as WM_CLOSE rather than destroying at once, so the window's own procedure can
            // ask the user or decline.
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL IsWindow(HWND hwnd) {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    return table.Find(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    // A window is visible when it and all its parents have WS_VISIBLE.
    for (auto data = detail::FindWindowData(hwnd); data; data = detail::FindWindowData(data->parent)) {
        if (!(data->style & WS_VISIBLE))
            return FALSE;
        // The walk follows parents, not owners: a hidden owner does not make the windows it owns
        // invisible.
        if (!data->parent)
            return TRUE;
    }
    // Reached when the handle, or a parent on the way up, is not in the table.
    return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto data = detail::FindWindowData(hwnd);
    return data && !(data->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    auto data = detail::FindWindowData(hwnd);
    return data && (data->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    auto data = detail::FindWindowData(hwnd);
    return data && (data->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// The result tells whether the window was disabled before, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return FALSE;
    bool wasDisabled = data->style & WS_DISABLED;
    // True when the window is already in the wanted state, in which case no WM_ENABLE is sent.
    if (wasDisabled == !enable)
        return wasDisabled;
    Edit(hwnd, [&](WindowData& w, auto&) {
        if (enable)
            w.style &= ~WS_DISABLED;
        else
            w.style |= WS_DISABLED;
    });
    // A disabled window must not keep the keyboard focus, so nothing has it until SetFocus is
    // called again.
    if (!enable && GetFocus() == hwnd)
        SetFocus(nullptr);
    SendMessageA(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int command) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return FALSE;
    bool wasVisible = data->style & WS_VISIBLE;
    bool show = command != SW_HIDE;
    // SW_MINIMIZE shows the window without activating it, while SW_SHOWMINIMIZED does activate it.
    bool activate = show && IsTopLevel(*data) &&
                    !(command == SW_SHOWNOACTIVATE || command == SW_SHOWNA || command == SW_SHOWMINNOACTIVE ||
                      command == SW_MINIMIZE);
    DWORD state = data->style & (WS_MINIMIZE | WS_MAXIMIZE);
    // Commands not named below keep the present state: SW_SHOW on a minimized window leaves it
    // minimized, and only SW_RESTORE or SW_SHOWNORMAL clears both bits.
    DWORD newState = state;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
        newState = WS_MINIMIZE;
    else if (command == SW_MAXIMIZE)
        newState = WS_MAXIMIZE;
    else if (command == SW_RESTORE || command == SW_SHOWNORMAL)
        newState = 0;

    // Sent before the style changes, so the handler still finds the old visibility.
    if (show != wasVisible)
        SendMessageA(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    Edit(hwnd, [&](WindowData& w, auto&) {
        // All three bits change in one edit, so the observer never sees a state in between. The
        // other bits come from the live style, which keeps changes a WM_SHOWWINDOW handler made.
        w.style = (w.style & ~(WS_MINIMIZE | WS_MAXIMIZE | WS_VISIBLE)) | newState | (show ? WS_VISIBLE : 0);
    });
    if (newState != state)
        SendSize(hwnd);
    // Hiding the active window passes the activation to the next visible, enabled one in z-order.
    if (!show && GetActiveWindow() == hwnd)
        SetActiveWindow(NextToActivate(hwnd));
    else if (activate)
        SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL ClampToTrackingSize(HWND hwnd, int* cx, int* cy) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return FALSE;
    // Limits apply to windows with a sizing frame and to those that are neither popup nor child;
    // for the rest the size stays as asked and the result is still TRUE.
    if (!((data->style & WS_THICKFRAME) || !(data->style & (WS_POPUP | WS_CHILD))))
        return TRUE;
    MINMAXINFO info{};
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    info.ptMaxSize = {screenW, screenH};
    info.ptMaxPosition = {0, 0};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {screenW + 2 * kSizeFrame, screenH + 2 * kSizeFrame};
    // The window procedure may change the limits before they are applied. Should it give a maximum
    // below the minimum, the minimum wins, as std::clamp needs its bounds in order: with minimum
    // 200 and maximum 100 the width becomes 200.
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    *cx = std::clamp<int>(*cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    *cy = std::clamp<int>(*cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return FALSE;
    bool sized = !(flags & SWP_NOSIZE) &&
                 (cx != data->rect.right - data->rect.left || cy != data->rect.bottom - data->rect.top);
    // Clamping sends WM_GETMINMAXINFO, so it has to be done before Edit takes the table lock.
    if (sized)
        ClampToTrackingSize(hwnd, &cx, &cy);
    bool moved = !(flags & SWP_NOMOVE) && (x != data->rect.left || y != data->rect.top);
    Edit(hwnd, [&](WindowData& w, detail::WindowTable& table) {
        // Sides that are not to change are read from the live rectangle rather than the earlier
        // copy, since the WM_GETMINMAXINFO handler may have moved the window.
        LONG left = (flags & SWP_NOMOVE) ? w.rect.left : x;
        LONG top = (flags & SWP_NOMOVE) ? w.rect.top : y;
        LONG width = (flags & SWP_NOSIZE) ? w.rect.right - w.rect.left : cx;
        LONG height = (flags & SWP_NOSIZE) ? w.rect.bottom - w.rect.top : cy;
        w.rect = RECT{left, top, left + width, top + height};
        if ((flags & SWP_NOZORDER) || !IsTopLevel(w))
            return;
        if (insertAfter == HWND_TOPMOST) {
            w.exStyle |= WS_EX_TOPMOST;
            PlaceInZOrder(table, hwnd, true);
        } else if (insertAfter == HWND_NOTOPMOST) {
            w.exStyle &= ~WS_EX_TOPMOST;
            PlaceInZOrder(table, hwnd, false);
        } else if (insertAfter == HWND_BOTTOM) {
            w.exStyle &= ~WS_EX_TOPMOST;
            PlaceAtBottom(table, hwnd);
        } else if (insertAfter == HWND_TOP) {
            PlaceInZOrder(table, hwnd, w.exStyle & WS_EX_TOPMOST);
        } else {
            // Any other handle means directly behind that window: in A, B, C, placing C after A
            // gives A, C, B. A handle that is not in the list puts the window at the bottom.
            auto& z = table.zOrder;
            z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
            auto after = std::find(z.begin(), z.end(), insertAfter);
            z.insert(after == z.end() ? z.end() : after + 1, hwnd);
        }
    });
    if (moved)
        SendMessageA(hwnd, WM_MOVE, 0, 0);
    if (sized)
        SendSize(hwnd);
    // Without a show or hide flag, a visible top-level window is activated even by a plain move,
    // unless SWP_NOACTIVATE is given.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    else if (!(flags & SWP_NOACTIVATE) && IsTopLevel(*data) && IsWindowVisible(hwnd))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    // The null insertAfter has no effect because SWP_NOZORDER is set.
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    auto data = detail::FindWindowData(hwnd);
    if (!data || !rect)
        return FALSE;
    *rect = data->rect;
    // Children keep their place relative to the parent's client area; report screen coordinates.
    for (HWND parent = data->parent; parent;) {
        auto p = detail::FindWindowData(parent);
        if (!p)
            break;
        RECT frame = FrameOf(p->style, p->exStyle);
        // Each step adds the parent's position and its frame, caption included: a child at left
        // 10, in a parent at left 100 with a frame 4 wide, is reported at 114. Nested children
        // repeat this up to the top-level window.
        LONG dx = p->rect.left + frame.left, dy = p->rect.top + frame.top;
        rect->left += dx;
        rect->right += dx;
        rect->top += dy;
        rect->bottom += dy;
        parent = p->parent;
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    auto data = detail::FindWindowData(hwnd);
    if (!data || !rect)
        return FALSE;
    // The client area is what the frame leaves, measured from its own corner. A window smaller
    // than its frame gets a size of 0, never a negative one.
    RECT frame = FrameOf(data->style, data->exStyle);
    LONG width = data->rect.right - data->rect.left - frame.left - frame.right;
    LONG height = data->rect.bottom - data->rect.top - frame.top - frame.bottom;
    *rect = RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // The reverse of GetClientRect, with the same FrameOf: a window given the resulting rectangle
    // and these styles has a client area of the size passed in.
    RECT frame = FrameOf(style, exStyle);
    rect->left -= frame.left;
    rect->top -= frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Leaves an empty string for the caller even when the window procedure does not answer
    // WM_GETTEXT.
    buffer[0] = 0;
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
    return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    auto data = detail::FindWindowData(hwnd);
    if (!data || !buffer || size <= 0)
        return 0;
    size_t n = std::min<size_t>(data->className.size(), size_t(size - 1));
    std::memcpy(buffer, data->className.data(), n);
    buffer[n] = 0;
    return int(n);
}

LONG GetWindowLongA(HWND hwnd, int index) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(data->style);
    case GWL_EXSTYLE:
        return LONG(data->exStyle);
    case GWLP_USERDATA:
        // LONG has 32 bits, so a pointer kept here may be cut short; GetWindowLongPtrA returns it
        // whole.
        return LONG(data->userData);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    // User data goes to the pointer-sized function, which sends the other indexes back here. The
    // two tests must stay opposite, or the functions would call each other without end.
    if (index == GWLP_USERDATA)
        return LONG(SetWindowLongPtrA(hwnd, index, value));
    LONG previous = 0;
    bool ok = Edit(hwnd, [&](WindowData& w, auto&) {
        if (index == GWL_STYLE) {
            previous = LONG(w.style);
            w.style = DWORD(value);
        } else if (index == GWL_EXSTYLE) {
            previous = LONG(w.exStyle);
            w.exStyle = DWORD(value);
        } else {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
    });
    return ok ? previous : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    if (index != GWLP_USERDATA)
        return GetWindowLongA(hwnd, index);
    auto data = detail::FindWindowData(hwnd);
    return data ? data->userData : 0;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    if (index != GWLP_USERDATA)
        return SetWindowLongA(hwnd, index, LONG(value));
    LONG_PTR previous = 0;
    Edit(hwnd, [&](WindowData& w, auto&) {
        previous = w.userData;
        w.userData = value;
    });
    return previous;
}

HWND GetParent(HWND hwnd) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return nullptr;
    // A child reports its parent and an owned top-level window its owner; a window with neither
    // gives null.
    return data->parent ? data->parent : data->owner;
}

HWND GetWindow(HWND hwnd, UINT command) {
    // Has to come before the lock below, since FindWindowData takes the same mutex.
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return nullptr;
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    switch (command) {
    case GW_OWNER:
        return data->owner;
    case GW_HWNDFIRST:
        return table.zOrder.empty() ? nullptr : table.zOrder.front();
    case GW_HWNDNEXT: {
        // Only top-level windows are in the z-order, so a child has no next window here and gives
        // null.
        auto it = std::find(table.zOrder.begin(), table.zOrder.end(), hwnd);
        return (it == table.zOrder.end() || it + 1 == table.zOrder.end()) ? nullptr : *(it + 1);
    }
    case GW_CHILD:
        // The map is ordered by handle and handles rise, so this finds the child created first.
        for (auto& [id, w] : table.windows)
            if (w.parent == hwnd)
                return w.hwnd;
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    auto data = detail::FindWindowData(hwnd);
    if (!data)
        return 0;
    if (processId)
        *processId = DWORD(::getpid());
    return data->queue->threadId;
}

std::vector<HWND> TopLevelWindows() {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    return table.zOrder;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    if (!callback)
        return FALSE;
    // Walks a copy of the z-order without the lock, so the callback may create and destroy
    // windows: one destroyed meanwhile is skipped, and a new one is not visited.
    for (HWND hwnd : TopLevelWindows())
        if (IsWindow(hwnd) && !callback(hwnd, lParam))
            return FALSE;
    return TRUE;
}

HWND GetActiveWindow() {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    return table.active;
}

// Null is accepted and leaves no window active, while a child or stale handle is refused with
// null. The table changes first, then the window losing the activation is told before the one
// gaining it.
HWND SetActiveWindow(HWND hwnd) {
    if (hwnd) {
        auto data = detail::FindWindowData(hwnd);
        if (!data || !IsTopLevel(*data))
            return nullptr;
    }
    HWND previous;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        previous = table.active;
        table.active = hwnd;
        // Raises the window within its band even when it was active already.
        if (hwnd)
            PlaceInZOrder(table, hwnd, table.Find(hwnd)->exStyle & WS_EX_TOPMOST);
    }
    WindowSystemChanged();
    if (previous == hwnd) {
        // The user coming back to the window that was active when the program lost the activation.
        if (hwnd && !ApplicationIsActive())
            SetApplicationActive(true);
        return previous;
    }
    if (previous && IsWindow(previous))
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, LPARAM(hwnd.value));
    if (hwnd) {
        if (!ApplicationIsActive())
            SetApplicationActive(true); // also tells the new active window
        else
            SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, LPARAM(previous.value));
    }
    return previous;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    // While the application is inactive the table still remembers its active window, but that is
    // not the foreground window.
    return ApplicationIsActive() ? GetActiveWindow() : nullptr;
}

HWND GetFocus() {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    return table.focus;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    HWND previous;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        previous = table.focus;
        if (previous == hwnd)
            return previous;
        // Stored before the messages go out, so GetFocus already returns the new window inside a
        // WM_KILLFOCUS handler. Each of the two messages names the other window in wParam.
        table.focus = hwnd;
    }
    if (previous && IsWindow(previous))
        SendMessageA(previous, WM_KILLFOCUS, WPARAM(hwnd.value), 0);
    if (hwnd)
        SendMessageA(hwnd, WM_SETFOCUS, WPARAM(previous.value), 0);
    return previous;
}

std::uint64_t WindowSystemGeneration() {
    // The acquire load pairs with the release in WindowSystemChanged: whoever reads a new number
    // also sees what was written before it was raised.
    return generation.load(std::memory_order_acquire);
}

void SetWindowSystemObserver(std::function<void()> changed) {
    std::lock_guard lock(observerMutex);
    observer = std::move(changed);
}

bool ApplicationIsActive() {
    auto& table = Windows();
    std::lock_guard lock(table.mutex);
    return table.appActive;
}

void SetApplicationActive(bool active) {
    HWND current;
    {
        auto& table = Windows();
        std::lock_guard lock(table.mutex);
        // A repeated call with the same value sends nothing.
        if (table.appActive == active)
            return;
        table.appActive = active;
        // The active window is not cleared when the application loses the activation, so the same
        // window can be told when it comes back.
        current = table.active;
    }
    WindowSystemChanged();
    // Every top-level window hears of the change first, then the active one gets its WM_ACTIVATE.
    // The copied list and the IsWindow checks allow for handlers that destroy windows on the way.
    for (HWND hwnd : TopLevelWindows())
        if (IsWindow(hwnd))
            SendMessageA(hwnd, WM_ACTIVATEAPP, active ? 1 : 0, 0);
    if (current && IsWindow(current))
        SendMessageA(current, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

} // namespace win
