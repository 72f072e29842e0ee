// Shows the screen in an SDL window (800 × 600 unless the screen is another size) and turns a
// person's mouse and keys into screen input. SDL runs on a thread of its own, which sleeps until a
// person acts; the screen is composed on the GUI thread when something changed (a task posted there).
// On X11 the GUI thread then sends the rectangles that changed to the window itself (X11Upload), so the
// SDL thread does not wake for them; elsewhere the SDL thread wakes to copy them to the window's own
// surface.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/screen/compositor.h"
#include "platform/desktop/screen/presenter.h"

namespace desktop {

class SdlPresenter : public Presenter {
public:
    // Opens the window; throws std::runtime_error when SDL cannot (no display ...).
    SdlPresenter(Compositor& compositor, win::DWORD guiThread, std::string title);
    ~SdlPresenter() override;

    void ScreenChanged() override;

private:
    struct Shared; // what the SDL thread and the GUI thread's tasks share

    void Run(const std::string& title);

    Compositor& compositor_;
    win::DWORD gui_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace desktop
