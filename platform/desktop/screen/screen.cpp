/*
 * Owns the process's single screen and ties the window system to the compositor and presenter.
 * Message box events are carried to the GUI thread, where they edit the scene and damage the
 * affected rectangles; tray and window changes only signal the presenter. Compositor damage is
 * recorded first and the presenter told afterwards. Stopping detaches the observers before the
 * presenter is destroyed.
 */
#include "platform/desktop/screen/screen.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/screen/presenter.h"
#include "platform/desktop/screen/sdl_presenter.h"
#include "platform/win/machine.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

// Written by Start and Stop without a lock, hence read on the GUI thread only.
Screen* current = nullptr;

// Lets observers that run on any thread reach the presenter for as long as it lives.
struct ChangeSignal {
    std::mutex mutex;
    Presenter* presenter = nullptr;
    // The lock is held during the call, so the presenter cannot be destroyed halfway through it.
    void Fire() {
        std::lock_guard lock(mutex);
        if (presenter)
            presenter->ScreenChanged();
    }
};

// Observers hold their own shared copy, so a late call still finds a live signal, with a null
// presenter once the screen has stopped.
std::shared_ptr<ChangeSignal>& Signal() {
    static auto* signal = new std::shared_ptr<ChangeSignal>(std::make_shared<ChangeSignal>());
    return *signal;
}

// Runs action with the screen on the GUI thread: at once when called there, else as a task.
void OnGuiThread(win::DWORD gui, std::function<void(Screen&)> action) {
    if (win::GetCurrentThreadId() == gui) {
        if (Screen* screen = Screen::Current())
            action(*screen);
        return;
    }
    // The screen is looked up when the task runs, not when it is posted: if it has stopped
    // meanwhile, the task does nothing.
    win::PostThreadTask(gui, [action = std::move(action)] {
        if (Screen* screen = Screen::Current())
            action(*screen);
    });
}

std::unique_ptr<Presenter> MakePresenter(PresenterKind kind, Compositor& compositor, win::DWORD gui) {
    if (kind == PresenterKind::Headless || (kind == PresenterKind::Automatic && !WantsWindow()))
        return std::make_unique<HeadlessPresenter>();
    try {
        return std::make_unique<SdlPresenter>(compositor, gui, win::ProgramName());
    } catch (const std::runtime_error& e) {
        // A window that was asked for explicitly must open or fail; only the automatic choice
        // falls back to headless.
        if (kind == PresenterKind::Window)
            throw;
        std::cerr << win::ProgramName() << ": no window (" << e.what() << "); running headless\n";
        return std::make_unique<HeadlessPresenter>();
    }
}

} // namespace

bool WantsWindow() {
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("ZORV_HEADLESS");
    // An empty DISPLAY counts as unset, and only exactly "1" forces headless: DISPLAY=:0 with
    // ZORV_HEADLESS=0 still gives a window.
    return display && *display && !(headless && std::string_view(headless) == "1");
}

void Screen::Start(PresenterKind kind) {
    if (current)
        throw std::runtime_error("the screen is already started");
    if (win::ProgramName().empty())
        throw std::runtime_error("the screen needs the program's name (win::RequireMachine)");
    // Assigned only once the constructor has returned, so Current() is null during construction,
    // and stays null if it throws.
    current = new Screen(kind);
}

void Screen::Stop() {
    Screen* screen = current;
    // Cleared before the delete, so that nothing reaches a half-destroyed screen through
    // Current().
    current = nullptr;
    delete screen;
}

Screen* Screen::Current() {
    return current;
}

Screen::Screen(PresenterKind kind)
    : gui_(win::GetCurrentThreadId()),
      compositor_(win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)),
      input_(compositor_, gui_) {
    // The GUI thread's queue must exist before other threads hand it work.
    win::PostThreadTask(gui_, [] {});
    // content_ is read at each call, so the painter can be set before content_ exists, but nothing
    // may compose until it does.
    compositor_.SetClientPainter([this](win::HWND hwnd, Painter& p, const Rect& client, const Rect& dirty) {
        content_->Paint(hwnd, p, client, dirty);
    });
    presenter_ = MakePresenter(kind, compositor_, gui_);
    // The presenter's window thread asks for its first picture through the GUI thread's queue, so
    // after this.
    content_ = MakeWindowContent(presenter_->ShowsChanges());
    {
        std::lock_guard lock(Signal()->mutex);
        Signal()->presenter = presenter_.get();
    }
    win::DWORD gui = gui_;
    // The handlers capture the thread id rather than this, and copy the info or its id, because
    // the task may run after the caller's reference or the screen is gone.
    win::SetMessageBoxObserver(win::MessageBoxObserver{
        [gui](const win::MessageBoxInfo& info) { OnGuiThread(gui, [info](Screen& s) { s.OpenBox(info); }); },
        [gui](const win::MessageBoxInfo& info, int) {
            OnGuiThread(gui, [id = info.id](Screen& s) { s.CloseBox(id); });
        },
    });
    win::SetTrayObserver([signal = Signal()] { signal->Fire(); });
    win::SetWindowSystemObserver([signal = Signal()] { signal->Fire(); });
}

Screen::~Screen() {
    win::SetMessageBoxObserver({});
    win::SetTrayObserver({});
    win::SetWindowSystemObserver({});
    {
        // Waits for a Fire in progress; later ones find null and do nothing.
        std::lock_guard lock(Signal()->mutex);
        Signal()->presenter = nullptr;
    }
    // Goes while the compositor it was given still exists.
    presenter_.reset();
}

void Screen::Changed() {
    presenter_->ScreenChanged();
}

void Screen::Refresh() {
    // Without a shown screen, content changes are not reported as damage, so everything must count
    // as invalid.
    if (!presenter_->ShowsChanges())
        compositor_.InvalidateAll();
    compositor_.Compose();
}

void Screen::Invalidate(const Rect& r) {
    compositor_.Invalidate(r);
    Changed();
}

void Screen::InvalidateWindowArea(win::HWND hwnd, const Rect& r) {
    if (compositor_.InvalidateWindowArea(hwnd, r))
        Changed();
}

void Screen::InvalidateActiveWindow() {
    // Uses the rectangle from the last snapshot; an active window not in it is skipped.
    if (const WindowView* active = compositor_.scene().FindWindow(win::GetActiveWindow()))
        compositor_.Invalidate(active->rect);
}

void Screen::OpenBox(const win::MessageBoxInfo& info) {
    InvalidateActiveWindow();
    auto& boxes = compositor_.scene().boxes;
    // The box that was on top is repainted too, since it no longer is. Only the last call,
    // Invalidate, notifies the presenter, once all the damage is recorded.
    if (!boxes.empty())
        compositor_.Invalidate(boxes.back().frame.window);
    boxes.push_back(LayoutMessageBox(info, compositor_.scene().width, compositor_.scene().height));
    Invalidate(boxes.back().frame.window);
}

void Screen::CloseBox(int id) {
    auto& boxes = compositor_.scene().boxes;
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        if (it->info.id == id) {
            // The box's rectangle is damaged before the erase, which invalidates the iterator. The
            // box now on top is repainted as well; an unknown id changes nothing.
            InvalidateActiveWindow();
            compositor_.Invalidate(it->frame.window);
            boxes.erase(it);
            if (!boxes.empty())
                compositor_.Invalidate(boxes.back().frame.window);
            Changed();
            return;
        }
}

} // namespace desktop
