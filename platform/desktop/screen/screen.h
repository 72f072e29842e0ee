// The screen of one process, started by a program's entry after RequireMachine (desktop::RunProgram,
// which also opens the automation socket on it):
//
//     win::RequireMachine("zorv795");
//     desktop::Screen::Start();
//     ... the program's message loop ...
//     desktop::Screen::Stop();
//
// Start, on the GUI thread, chooses the presenter (an SDL window when DISPLAY is set and
// ZORV_HEADLESS is not 1, headless otherwise), and takes over showing and answering message boxes and
// showing the tray. Stop undoes it all.
#pragma once

#include <memory>

#include "platform/desktop/screen/compositor.h"
#include "platform/desktop/screen/screen_input.h"
#include "platform/desktop/screen/window_content.h"

namespace desktop {

class Presenter;

enum class PresenterKind { Automatic, Headless, Window };

class Screen {
public:
    // Throws std::runtime_error when the screen cannot start (a second Start, no run folder, ...).
    static void Start(PresenterKind kind = PresenterKind::Automatic);
    static void Stop();
    // The running screen, or null. For the GUI thread.
    static Screen* Current();

    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Compositor& compositor() { return compositor_; }
    ScreenInput& input() { return input_; }
    WindowContent& content() { return *content_; }
    win::DWORD guiThread() const { return gui_; }

    // Something on the screen changed: the presenter shows it (any thread).
    void Changed();
    // Brings the pixels up to date, for a screenshot: a screen that is not shown does not follow the
    // windows' content as it changes, and paints it all now (GUI thread).
    void Refresh();
    // A screen rectangle shows something new (GUI thread).
    void Invalidate(const Rect& r);
    // The same for a rectangle of one window's content, which may lie hidden behind others.
    void InvalidateWindowArea(win::HWND hwnd, const Rect& r);

private:
    explicit Screen(PresenterKind kind);
    void OpenBox(const win::MessageBoxInfo& info);
    void CloseBox(int id);
    void InvalidateActiveWindow();

    win::DWORD gui_;
    Compositor compositor_;
    ScreenInput input_;
    std::unique_ptr<WindowContent> content_;
    std::unique_ptr<Presenter> presenter_;
};

// Whether Start with PresenterKind::Automatic opens a window: DISPLAY set and ZORV_HEADLESS not 1.
bool WantsWindow();

} // namespace desktop
