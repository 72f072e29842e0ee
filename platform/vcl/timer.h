// Timers: OnTimer every Interval milliseconds while Enabled, through window timers (WM_TIMER) of one
// hidden window of the process, so they fire in the message loop like every other message.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/event.h"
#include "platform/win/types.h"

namespace vcl {

class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)

    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned interval);

    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(const TNotifyEvent& handler);

    // A timer runs while enabled, with an interval and a handler.
    bool Running() const { return running_; }

private:
    void Update();
    static win::HWND Window();
    static win::LRESULT Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    bool enabled_ = true;
    unsigned interval_ = 1000;
    bool running_ = false;
    win::UINT_PTR id_;
    TNotifyEvent onTimer_;
};

} // namespace vcl
