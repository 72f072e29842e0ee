// Shows the screen in an SDL window (800 × 600 unless the screen is another size) and turns a
// person's mouse and keys into screen input. SDL runs on a thread of its own; the screen is composed
// on the GUI thread when something changed (a task posted there), and the rectangles that changed are
// then copied to the window's own surface by the SDL thread, which sleeps until a person acts or a
// compose has something to show.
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
