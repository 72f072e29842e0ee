/*
 * Looks at the screen and sends input to it through an Xlib connection of its own, so what it
 * reports is what the X server holds and not what the tested program believes. The constructor
 * opens the connection and the destructor closes it. The other methods use it unchecked, so ok()
 * has to be true before they are called. Points are in root window coordinates, so a position from
 * FindWindow can be offset and handed to RootPixel or Click.
 */
#include "tests/desktop/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zorvtest {

namespace {

// Searches depth first, testing a window before its children, and stops at the first exact title
// match. A window manager may put a top-level window inside a frame, so looking only at the root's
// direct children would miss it.
std::optional<Window> FindByTitle(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = title == name;
        XFree(name);
        if (match)
            return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindByTitle(d, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {}

XDisplay::~XDisplay() {
    if (display_)
        XCloseDisplay(display_);
}

std::optional<desktop::Point> XDisplay::FindWindow(const std::string& title) {
    Window root = DefaultRootWindow(display_);
    auto window = FindByTitle(display_, root, title);
    if (!window)
        return std::nullopt;
    int x = 0, y = 0;
    Window child;
    // Translates the window's own origin to the root, because its stored position is relative to
    // its parent, which may be a frame.
    XTranslateCoordinates(display_, *window, root, 0, 0, &x, &y, &child);
    return desktop::Point{x, y};
}

desktop::Rgb XDisplay::RootPixel(desktop::Point at) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    // The failure value cannot be mistaken for a colour, since real pixels are cut to their low 24
    // bits below.
    if (!image)
        return desktop::Rgb{0xFFFFFFFF};
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return desktop::Rgb{std::uint32_t(pixel & 0xFFFFFF)};
}

desktop::Rgb XDisplay::CoverAndUncover(const desktop::Rect& area) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // placed as asked, whatever manages the windows
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    Window cover = XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y, unsigned(area.w),
                                 unsigned(area.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    // Waits until the server has handled the create and the map; otherwise the pixel could be read
    // before the cover exists.
    XSync(display_, False);
    desktop::Rgb covered = RootPixel(desktop::Point{area.x + area.w / 2, area.y + area.h / 2});
    XDestroyWindow(display_, cover);
    // The cover is gone on the server by the time the caller looks again, though the uncovered
    // program may not have repainted yet.
    XSync(display_, False);
    return covered;
}

void XDisplay::Click(desktop::Point at) {
    XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    // Sends the queued events without waiting for the program to react to them.
    XFlush(display_);
}

void XDisplay::PressKey(const char* keysym) {
    // Takes a keysym name such as "Tab" and presses the physical key that the current keyboard
    // mapping gives for it.
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

} // namespace zorvtest
