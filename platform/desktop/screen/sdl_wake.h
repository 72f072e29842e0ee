// How the window thread sleeps between events, and how another thread wakes it when the screen has
// something new to show. With X11 (the usual case) the thread sleeps in poll() on the display
// connection and an eventfd, so a wake is one write; SDL's own wake-up sends an event through the
// display server and flushes it, which costs both processes tens of microseconds every time the
// screen changes. Other video drivers use SDL's.
#pragma once

#include <SDL.h>
#include <atomic>

namespace desktop {

class SdlWake {
public:
    SdlWake();
    ~SdlWake();
    SdlWake(const SdlWake&) = delete;
    SdlWake& operator=(const SdlWake&) = delete;

    // On the window thread, once the window exists.
    void Attach(SDL_Window* window);
    // Any thread. Wakes made before the window thread next runs count as one.
    void Wake();
    // On the window thread: returns once SDL has events to take or a wake came since the last return.
    void Wait();
    // On the window thread: whether an event taken from SDL is SDL's wake-up, which means nothing else.
    bool IsWake(const SDL_Event& e);

private:
    int eventFd_;
    std::atomic<int> displayFd_{-1};
    std::atomic<Uint32> sdlWakeEvent_{0};
    std::atomic<bool> pending_{false};
};

} // namespace desktop
