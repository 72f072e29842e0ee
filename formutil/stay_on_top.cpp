/*
 * Changes a window's topmost state through SetWindowPos; the flags make it ignore the zero
 * position and size.
 */
#include "formutil/stay_on_top.h"

#include "platform/win/windows.h"

namespace formutil {

void SetStayOnTop(vcl::TWinControl* form, bool onTop) {
    win::SetWindowPos(form->Handle(), onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOACTIVATE);
}

} // namespace formutil
