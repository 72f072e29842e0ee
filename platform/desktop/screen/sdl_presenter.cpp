#include "platform/desktop/screen/sdl_presenter.h"

#include <SDL.h>
#include <condition_variable>
#include <stdexcept>

#include "platform/desktop/screen/screen.h"
#include "platform/win/messages.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

constexpr Uint32 kPollMs = 40;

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

// What the window system shows that can change without anyone telling the screen: geometry, styles,
// z-order, activation and the tray. Cheap to read from any thread.
std::vector<std::uint32_t> WindowSystemState() {
    std::vector<std::uint32_t> state;
    for (win::HWND hwnd : win::TopLevelWindows()) {
        win::RECT r{};
        win::GetWindowRect(hwnd, &r);
        state.insert(state.end(),
                     {hwnd.value, std::uint32_t(r.left), std::uint32_t(r.top), std::uint32_t(r.right),
                      std::uint32_t(r.bottom), std::uint32_t(win::GetWindowLongA(hwnd, win::GWL_STYLE)),
                      std::uint32_t(win::GetWindowLongA(hwnd, win::GWL_EXSTYLE))});
    }
    state.push_back(win::GetActiveWindow().value);
    for (const auto& icon : win::TrayIcons())
        state.insert(state.end(), {icon.hwnd.value, icon.id, icon.icon.value});
    return state;
}

} // namespace

struct SdlPresenter::Shared {
    std::atomic<bool> alive{true}; // cleared on the GUI thread when the presenter goes
    std::atomic<bool> quit{false};
    std::atomic<bool> changed{true};
    std::atomic<bool> composing{false};
    std::atomic<bool> moving{false};
    std::atomic<int> motionX{0};
    std::atomic<int> motionY{0};
    std::atomic<Uint32> wakeEvent{0};
    std::atomic<bool> wakePending{false}; // one wake event in SDL's queue is enough
    std::mutex mutex;
    std::vector<Rect> uploads;
    std::condition_variable startedCv;
    bool started = false;
    std::string error;

    void Wake() {
        SDL_Event e{};
        e.type = wakeEvent;
        if (e.type && !wakePending.exchange(true))
            SDL_PushEvent(&e);
    }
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
}

SdlPresenter::~SdlPresenter() {
    shared_->alive = false;
    shared_->quit = true;
    shared_->Wake();
    thread_.join();
}

void SdlPresenter::ScreenChanged() {
    shared_->changed = true;
    shared_->Wake();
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail("SDL cannot start its video");
    int width = cairo_image_surface_get_width(compositor_.surface());
    int height = cairo_image_surface_get_height(compositor_.surface());
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, width, height)
                                    : nullptr;
    if (!texture) {
        fail("SDL cannot open a window");
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_RenderSetLogicalSize(renderer, width, height);
    shared->wakeEvent = SDL_RegisterEvents(1);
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
    auto handle = [&](const SDL_Event& e, bool& present) {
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
            present = true;
        } else if (e.type == shared->wakeEvent) {
            shared->wakePending = false;
        }
    };

    Compositor* compositor = &compositor_;
    std::vector<std::uint32_t> lastState;
    bool present = true;
    while (!shared->quit) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(kPollMs))) {
            handle(e, present);
            while (SDL_PollEvent(&e))
                handle(e, present);
        }
        auto state = WindowSystemState();
        if (state != lastState) {
            lastState = std::move(state);
            shared->changed = true;
        }
        if (shared->changed && !shared->composing.exchange(true)) {
            shared->changed = false;
            bool posted = win::PostThreadTask(gui, [shared, compositor] {
                if (!shared->alive)
                    return;
                auto rects = compositor->Compose();
                {
                    std::lock_guard lock(shared->mutex);
                    shared->uploads.insert(shared->uploads.end(), rects.begin(), rects.end());
                }
                shared->composing = false;
                shared->Wake();
            });
            if (!posted) {
                shared->composing = false;
                shared->changed = true;
            }
        }
        std::vector<Rect> uploads;
        {
            std::lock_guard lock(shared->mutex);
            uploads.swap(shared->uploads);
        }
        if (uploads.empty() && !present)
            continue;
        {
            std::lock_guard pixels(compositor_.pixelMutex());
            cairo_surface_t* surface = compositor_.surface();
            auto* data = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            for (const Rect& r : uploads) {
                SDL_Rect area{r.x, r.y, r.w, r.h};
                SDL_UpdateTexture(texture, &area, data + r.y * stride + r.x * 4, stride);
            }
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        present = false;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace desktop
