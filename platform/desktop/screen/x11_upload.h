// Copies rectangles of the screen's pixels into the SDL window on X11 through a display connection of
// its own, from the thread that composed them. The window thread then need not wake for every change
// of the screen, and nothing waits for the server: the screen may change again at once (presenting
// through the window's surface must wait for the server to have read its pixels).
//
// With a server on this machine that offers shared memory (MIT-SHM), the pixels go into a segment
// the server reads and the requests only say where: the socket then carries a few hundred bytes a
// frame instead of every changed pixel. The segment is this object's copy of the screen, so the screen
// may change while the server reads; should the server read a rectangle after the next frame wrote
// it, it shows that frame's pixels there, which the next frame's own request for them shows anyway.
// Without shared memory the pixels travel inside the requests.
//
// Only for a window whose pixels are laid out as the screen's: 24-bit true colour in 32-bit pixels, in
// the host's byte order. The connection speaks XCB, whose errors stay on the connection: an upload
// that races the window's end is answered with an error nobody reads, where Xlib would call the
// process-wide error handler.
#pragma once

#include <SDL.h>
#include <cairo.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/paint/geometry.h"

struct xcb_connection_t;

namespace desktop {

class X11Upload {
public:
    // Null when the window is not on X11 or its pixels are laid out otherwise.
    static std::unique_ptr<X11Upload> ForWindow(SDL_Window* window);
    ~X11Upload();
    X11Upload(const X11Upload&) = delete;
    X11Upload& operator=(const X11Upload&) = delete;

    // Sends the rectangles of pixels (an RGB24 image surface of the window's size) to the window.
    void Put(cairo_surface_t* pixels, const std::vector<Rect>& rects);

private:
    X11Upload(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);
    // A segment for a screen of that size, shared with the server; false when the server cannot
    // share memory with this process (then it is not asked again).
    bool Shared(int width, int height);
    void ReleaseShared();
    void PutShared(const std::uint8_t* data, int stride, const Rect& r);
    void PutInRequests(const std::uint8_t* data, int stride, const Rect& r);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t gc_;
    std::uint8_t depth_;
    std::size_t maxRequestBytes_;
    std::vector<std::uint8_t> rows_; // a rectangle's rows, packed as the request wants them
    bool sharing_;                   // the server offers shared memory, as far as is known
    std::uint32_t segment_ = 0;      // the server's name for the segment, 0 without one
    std::uint8_t* shared_ = nullptr; // the segment: width_ * height_ pixels
    int width_ = 0;
    int height_ = 0;
};

} // namespace desktop
