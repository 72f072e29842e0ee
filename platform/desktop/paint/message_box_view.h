// A message box as the screen shows it: a dialog-framed window with its caption, icon, text and
// buttons, centred on the screen, above every window of the process.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/paint/window_frame.h"
#include "platform/win/msgbox.h"

namespace desktop {

struct MessageBoxButtonView {
    int id; // IDOK ...
    Rect rect;
};

struct MessageBoxView {
    win::MessageBoxInfo info;
    FrameLayout frame;
    Rect icon;
    Rect text;
    std::vector<MessageBoxButtonView> buttons;
    int focused = 0;  // index into buttons
    int pressed = -1; // index into buttons held down by the mouse
    bool closePressed = false;
};

// Lays a box out, centred on a screen of that size; the default button has the focus.
MessageBoxView LayoutMessageBox(const win::MessageBoxInfo& info, int screenWidth, int screenHeight);
// Moves a laid-out box (dragged by its caption).
void MoveMessageBox(MessageBoxView& box, int dx, int dy);

// The window view used for the box's frame.
WindowView FrameViewOf(const MessageBoxView& box, bool active);

// The button under a screen point, or -1.
int MessageBoxButtonAt(const MessageBoxView& box, Point screen);

// The text of a box button ("OK", "Cancel", ...).
const char* MessageBoxButtonText(int id);

void PaintMessageBox(Painter& p, const MessageBoxView& box, bool active);

} // namespace desktop
