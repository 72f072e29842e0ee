/*
 * Runs timers on one shared hidden window, telling them apart by identifier. The setters store a
 * value and call Update, which starts or stops the window timer and keeps the map of running
 * timers in step with running_. WM_TIMER then reaches Procedure, which finds the timer in that map
 * and calls its handler.
 */
#include "platform/vcl/timer.h"

#include <atomic>
#include <map>

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/window_timers.h"
#include "platform/win/windows.h"

namespace vcl {

VCL_PUBLISH(TTimer) {
    p.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled);
    p.Property("Interval", &TTimer::Interval, &TTimer::SetInterval);
    p.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

namespace {

constexpr const char* kClassName = "TTimerWindow";

// The running timers by identifier (GUI thread only).
std::map<win::UINT_PTR, TTimer*>& Timers() {
    static std::map<win::UINT_PTR, TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    static std::atomic<win::UINT_PTR> nextId{1};
    // Identifiers count up from 1 and are not handed out again when a timer goes, so a late
    // message cannot reach a newer timer.
    id_ = nextId++;
}

TTimer::~TTimer() {
    // With enabled_ false Update can only stop the timer, which takes this pointer out of the map
    // before the object goes.
    enabled_ = false;
    Update();
}

win::HWND TTimer::Window() {
    // The window class is registered and the window created once, on the first call; WM_TIMER
    // arrives on the thread that made that call.
    static const win::HWND window = [] {
        win::WNDCLASSA wc{};
        wc.lpfnWndProc = &TTimer::Procedure;
        wc.hInstance = win::GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        win::RegisterClassA(&wc);
        return win::CreateWindowExA(0, kClassName, "", win::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    win::GetModuleHandleA(nullptr), nullptr);
    }();
    return window;
}

void TTimer::Update() {
    bool run = enabled_ && interval_ > 0 && bool(onTimer_);
    // A running timer is stopped first even if it is to go on, so a new interval or handler starts
    // a full period afresh.
    if (running_) {
        win::KillTimer(Window(), id_);
        Timers().erase(id_);
        running_ = false;
    }
    if (run && win::SetTimer(Window(), id_, interval_, nullptr)) {
        Timers()[id_] = this;
        running_ = true;
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Update();
    }
}

void TTimer::SetInterval(unsigned interval) {
    if (interval != interval_) {
        interval_ = interval;
        Update();
    }
}

void TTimer::SetOnTimer(const TNotifyEvent& handler) {
    onTimer_ = handler;
    Update();
}

win::LRESULT TTimer::Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message != win::WM_TIMER)
        return win::DefWindowProcA(hwnd, message, wParam, lParam);
    auto it = Timers().find(wParam);
    // A WM_TIMER already queued when its timer was killed finds no entry and is dropped.
    if (it != Timers().end()) {
        TTimer* timer = it->second;
        try {
            timer->onTimer_(timer);
        } catch (...) {
            HandleException(timer);
        }
    }
    return 0;
}

} // namespace vcl
