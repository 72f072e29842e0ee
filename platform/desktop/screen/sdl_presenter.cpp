#include "platform/desktop/screen/sdl_presenter.h"

#include <SDL.h>
#include <condition_variable>
#include <stdexcept>

#include "platform/desktop/screen/screen.h"
#include "platform/desktop/screen/sdl_wake.h"
#include "platform/desktop/screen/x11_upload.h"
#include "platform/win/messages.h"

namespace desktop {

namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_F4:
        return Key::F4;
    default:
        return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT)
        return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT)
        return MouseButton::Right;
    return std::nullopt;
}

} // namespace

struct SdlPresenter::Shared {
    std::atomic<bool> alive{true}; // cleared on the GUI thread when the presenter goes
    std::atomic<bool> quit{false};
    std::atomic<bool> composeQueued{false};
    std::atomic<bool> moving{false};
    std::atomic<int> motionX{0};
    std::atomic<int> motionY{0};
    SdlWake wake;
    // Set before the window thread reports its start; then used on the GUI thread only.
    std::unique_ptr<X11Upload> upload;
    std::atomic<bool> uploadWhole{true}; // the window was exposed: the next upload sends everything
    std::mutex mutex;
    std::vector<Rect> uploads;
    std::condition_variable startedCv;
    bool started = false;
    std::string error;
};

SdlPresenter::SdlPresenter(Compositor& compositor, win::DWORD guiThread, std::string title)
    : compositor_(compositor), gui_(guiThread), shared_(std::make_shared<Shared>()) {
    thread_ = std::thread([this, title] { Run(title); });
    std::unique_lock lock(shared_->mutex);
    shared_->startedCv.wait(lock, [this] { return shared_->started; });
    if (!shared_->error.empty()) {
        std::string error = shared_->error;
        lock.unlock();
        thread_.join();
        throw std::runtime_error(error);
    }
    lock.unlock();
    ScreenChanged(); // the first picture
}

SdlPresenter::~SdlPresenter() {
    shared_->alive = false;
    shared_->quit = true;
    shared_->wake.Wake();
    thread_.join();
}

void SdlPresenter::ScreenChanged() {
    // One compose task for any number of changes until it runs. It runs on the GUI thread after what
    // that thread has queued already (the other windows' meter ticks of the same moment), so one
    // compose and one wake of the window thread serve them all.
    if (shared_->composeQueued.exchange(true))
        return;
    auto shared = shared_;
    Compositor* compositor = &compositor_;
    bool posted = win::PostThreadTask(gui_, [shared, compositor] {
        shared->composeQueued = false; // a change made from here on queues the next compose
        if (!shared->alive)
            return;
        const std::vector<Rect>& rects = compositor->Compose();
        if (shared->upload) {
            if (shared->uploadWhole.exchange(false))
                shared->upload->Put(compositor->surface(),
                                    {Rect{0, 0, cairo_image_surface_get_width(compositor->surface()),
                                          cairo_image_surface_get_height(compositor->surface())}});
            else if (!rects.empty())
                shared->upload->Put(compositor->surface(), rects);
            return;
        }
        if (rects.empty())
            return;
        {
            std::lock_guard lock(shared->mutex);
            shared->uploads.insert(shared->uploads.end(), rects.begin(), rects.end());
        }
        shared->wake.Wake();
    });
    if (!posted)
        shared_->composeQueued = false;
}

void SdlPresenter::Run(const std::string& title) {
    auto shared = shared_;
    auto fail = [&](const std::string& what) {
        std::lock_guard lock(shared->mutex);
        shared->error = what + ": " + SDL_GetError();
        shared->started = true;
        shared->startedCv.notify_all();
    };
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own pixels, shared with the display server: no renderer, so no 3-D stack is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail("SDL cannot start its video");
    cairo_surface_t* pixels = compositor_.surface();
    int width = cairo_image_surface_get_width(pixels);
    int height = cairo_image_surface_get_height(pixels);
    // The screen has one size, like a monitor: the window shows it pixel for pixel.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (window)
        shared->upload = X11Upload::ForWindow(window);
    // Without an upload, the screen's pixels are copied to the window's own surface.
    SDL_Surface* screen = window && !shared->upload
                              ? SDL_CreateRGBSurfaceWithFormatFrom(
                                    cairo_image_surface_get_data(pixels), width, height, 32,
                                    cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_RGB888)
                              : nullptr;
    if (!window || (!shared->upload && (!screen || !SDL_GetWindowSurface(window)))) {
        fail("SDL cannot open a window");
        SDL_FreeSurface(screen);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    shared->wake.Attach(window);
    {
        std::lock_guard lock(shared->mutex);
        shared->started = true;
        shared->startedCv.notify_all();
    }

    win::DWORD gui = gui_;
    auto input = [&](std::function<void(ScreenInput&)> action) {
        win::PostThreadTask(gui, [shared, action = std::move(action)] {
            if (!shared->alive)
                return;
            if (Screen* screen = Screen::Current()) {
                action(screen->input());
                screen->Changed();
            }
        });
    };
    auto handle = [&](const SDL_Event& e, bool& whole) {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            auto button = ButtonOf(e.button.button);
            if (!button)
                return;
            Point at{e.button.x, e.button.y};
            MouseButton b = *button;
            if (e.type == SDL_MOUSEBUTTONUP)
                input([at, b](ScreenInput& in) { in.MouseUp(at, b); });
            else if (e.button.clicks == 2)
                input([at, b](ScreenInput& in) { in.DoubleClick(at, b); });
            else
                input([at, b](ScreenInput& in) { in.MouseDown(at, b); });
        } else if (e.type == SDL_MOUSEMOTION) {
            // Moves are coalesced: one task at a time reads the latest position.
            shared->motionX = e.motion.x;
            shared->motionY = e.motion.y;
            if (!shared->moving.exchange(true))
                input([shared](ScreenInput& in) {
                    shared->moving = false;
                    in.MouseMove(Point{shared->motionX, shared->motionY});
                });
        } else if (e.type == SDL_KEYDOWN) {
            if (auto key = KeyOf(e.key.keysym.sym))
                input([k = *key](ScreenInput& in) { in.KeyPress(k); });
        } else if (e.type == SDL_WINDOWEVENT) {
            whole = true; // exposed, restored, moved to another output: show everything again
        }
    };

    bool whole = true;
    std::vector<SDL_Rect> areas;
    while (!shared->quit) {
        // Sleeps until a person acts or the screen changes: nothing wakes it otherwise.
        shared->wake.Wait();
        // Wait read what the display sent; taking the events without reading it again spares a
        // system call per event.
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            if (!shared->wake.IsWake(e))
                handle(e, whole);
        std::vector<Rect> uploads;
        {
            std::lock_guard lock(shared->mutex);
            uploads.swap(shared->uploads);
        }
        if (shared->upload) {
            // The GUI thread uploads what it composes; the window thread only asks it for everything
            // after the window was exposed.
            if (whole) {
                shared->uploadWhole = true;
                ScreenChanged();
                whole = false;
            }
            continue;
        }
        if (whole)
            uploads.assign(1, Rect{0, 0, width, height});
        if (uploads.empty())
            continue;
        SDL_Surface* shown = SDL_GetWindowSurface(window); // a new one after the window changed
        if (!shown)
            continue;
        areas.clear();
        {
            std::lock_guard lock(compositor_.pixelMutex());
            for (const Rect& r : uploads) {
                SDL_Rect area{r.x, r.y, r.w, r.h}, to = area;
                SDL_BlitSurface(screen, &area, shown, &to);
                areas.push_back(area);
            }
        }
        SDL_UpdateWindowSurfaceRects(window, areas.data(), int(areas.size()));
        whole = false;
    }
    SDL_FreeSurface(screen);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace desktop
