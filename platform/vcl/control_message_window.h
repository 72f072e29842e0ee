// The hidden windows that stand for windowed controls when a message must be posted to one (a level
// meter's timer posts its ticks to its control). Each is a child of its form's window; its messages go
// to the control's Perform.
#pragma once

#include "platform/win/types.h"

namespace vcl {

class TControl;
class TWinControl;

class TControlWindow {
public:
    // EInvalidOperation when the control is on no form.
    static win::HWND Create(TWinControl& control);
    // Destroys the windows of control and of every windowed control inside it.
    static void Destroy(TControl& control);

private:
    static win::LRESULT Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
};

} // namespace vcl
