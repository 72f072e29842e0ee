/*
 * Creates windows of one shared test class and routes their messages through a pointer stored in
 * each window's GWLP_USERDATA slot. The window procedure reads that pointer and passes the message
 * to Dispatch, which logs it and then runs the test's handler or DefWindowProcA. Count reads the
 * same log.
 */
#include "tests/win/test_window.h"

#include <algorithm>

#include "platform/win/windows.h"

namespace zorvtest {

using namespace win;

namespace {

const char* RegisteredClass() {
    // The static initialiser registers the class once, before the first window is created.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            if (m == WM_NCCREATE)
                return TRUE;
            return self ? TestWindow::Dispatch(self, h, m, w, l) : DefWindowProcA(h, m, w, l);
        };
        wc.lpszClassName = "ZorvTestWindow";
        RegisterClassA(&wc);
        return "ZorvTestWindow";
    }();
    return name;
}

} // namespace

TestWindow::TestWindow(DWORD style, DWORD exStyle) : thread_(GetCurrentThreadId()) {
    hwnd_ = CreateWindowExA(exStyle, RegisteredClass(), "test", style, 10, 10, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
    // Messages sent during creation still find a null pointer, so they go to DefWindowProcA and
    // are not logged.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TestWindow::~TestWindow() {
    Destroy();
}

void TestWindow::Destroy() {
    if (IsWindow(hwnd_)) {
        // Clearing the pointer first keeps the messages of the destruction away from this object,
        // which may be in its destructor.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

LRESULT TestWindow::Dispatch(TestWindow* self, HWND h, UINT m, WPARAM w, LPARAM l) {
    self->received_.push_back(MSG{h, m, w, l, 0, {0, 0}});
    auto it = self->handlers_.find(m);
    return it != self->handlers_.end() ? it->second(w, l) : DefWindowProcA(h, m, w, l);
}

int TestWindow::Count(UINT message) const {
    return int(std::count_if(received_.begin(), received_.end(),
                             [&](const MSG& m) { return m.message == message; }));
}

void TestWindow::PumpUntilIdle() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace zorvtest
