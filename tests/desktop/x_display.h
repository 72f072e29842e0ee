// The X display the SDL window is on, read and driven from outside the program: the colour of a
// point of a top-level X window as the X server shows it, and a person's pointer and keys (XTest).
#pragma once

struct _XDisplay;

#include <optional>
#include <string>

#include "platform/desktop/paint/geometry.h"
#include "platform/desktop/paint/palette.h"

namespace zorvtest {

class XDisplay {
public:
    XDisplay(); // the display of $DISPLAY; ok() tells whether it opened
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    bool ok() const { return display_ != nullptr; }

    // Where the top-level window with that title shows on the root window.
    std::optional<desktop::Point> FindWindow(const std::string& title);
    // A pixel of the root window, as the X server has it (not what the program thinks it drew).
    desktop::Rgb RootPixel(desktop::Point at);
    // Lays a black window of another client over the area and takes it away again; returns the colour
    // the area showed while covered.
    desktop::Rgb CoverAndUncover(const desktop::Rect& area);
    void Click(desktop::Point at);
    void PressKey(const char* keysym);

private:
    ::_XDisplay* display_;
};

} // namespace zorvtest
