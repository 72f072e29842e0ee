// A top-level test window on the calling thread that records the messages it receives and lets a test
// answer chosen messages.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace zorvtest {

class TestWindow {
public:
    explicit TestWindow(win::DWORD style = 0, win::DWORD exStyle = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    win::HWND hwnd() const { return hwnd_; }
    win::DWORD thread() const { return thread_; }

    using Handler = std::function<win::LRESULT(win::WPARAM, win::LPARAM)>;
    void OnMessage(win::UINT message, Handler handler) { handlers_[message] = std::move(handler); }

    // Messages received so far, in order.
    const std::vector<win::MSG>& Received() const { return received_; }
    int Count(win::UINT message) const;

    // Dispatches everything the thread's queue holds now.
    void PumpUntilIdle();
    void Destroy();

private:
public:
    static win::LRESULT Dispatch(TestWindow* self, win::HWND, win::UINT, win::WPARAM, win::LPARAM);

private:
    win::HWND hwnd_;
    win::DWORD thread_;
    std::map<win::UINT, Handler> handlers_;
    std::vector<win::MSG> received_;
};

} // namespace zorvtest
