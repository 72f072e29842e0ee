#include "platform/desktop/screen/sdl_wake.h"

#include <SDL_syswm.h>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace desktop {

SdlWake::SdlWake() : eventFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SdlWake::~SdlWake() {
    if (eventFd_ >= 0)
        close(eventFd_);
}

void SdlWake::Attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (eventFd_ >= 0 && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        displayFd_ = ConnectionNumber(info.info.x11.display);
    else
        sdlWakeEvent_ = SDL_RegisterEvents(1);
}

void SdlWake::Wake() {
    if (pending_.exchange(true))
        return;
    if (displayFd_ >= 0) {
        std::uint64_t one = 1;
        // Only a full counter fails, and then the thread is due to wake anyway.
        [[maybe_unused]] ssize_t written = write(eventFd_, &one, sizeof one);
        return;
    }
    SDL_Event e{};
    e.type = sdlWakeEvent_;
    if (e.type == 0 || SDL_PushEvent(&e) != 1)
        pending_ = false;
}

void SdlWake::Wait() {
    int display = displayFd_;
    if (display < 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // What the display sent is read into SDL's queue first (presenting waits for the display's answer
    // and queues the events that come with it): poll() sees only what is still unread.
    SDL_PumpEvents();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        pollfd fds[2] = {{display, POLLIN, 0}, {eventFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) > 0 && fds[0].revents)
            SDL_PumpEvents();
    }
    std::uint64_t count;
    if (read(eventFd_, &count, sizeof count) == sizeof count)
        pending_ = false;
}

bool SdlWake::IsWake(const SDL_Event& e) {
    if (e.type == 0 || e.type != sdlWakeEvent_)
        return false;
    pending_ = false;
    return true;
}

} // namespace desktop
