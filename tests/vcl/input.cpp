/*
 * Turns points on controls and key codes into messages sent to the form's window. The control must
 * sit on a form, since its parent form is used without a check.
 */
#include "tests/vcl/input.h"

namespace vcltest {

vcl::TPoint FormPoint(const vcl::TControl& control, vcl::TPoint local) {
    vcl::TCustomForm* form = control.ParentForm();
    // Screen coordinates are common to both, so the depth of nesting does not matter.
    return form->ScreenToClient(control.ClientToScreen(local));
}

vcl::TPoint CentreOf(const vcl::TControl& control) {
    return {control.ClientWidth() / 2, control.ClientHeight() / 2};
}

void SendMouse(vcl::TCustomForm& form, win::UINT message, vcl::TPoint point, win::WPARAM keys) {
    // x travels in the low word and y in the high word.
    win::LPARAM position = win::LPARAM(win::MAKELONG(win::WORD(point.X), win::WORD(point.Y)));
    win::SendMessageA(form.Handle(), message, keys, position);
}

void ClickAt(const vcl::TControl& control, vcl::TPoint local) {
    vcl::TCustomForm& form = *control.ParentForm();
    vcl::TPoint point = FormPoint(control, local);
    SendMouse(form, win::WM_LBUTTONDOWN, point, win::MK_LBUTTON);
    // No key flag here: the button is no longer held once it is released.
    SendMouse(form, win::WM_LBUTTONUP, point);
}

void Click(const vcl::TControl& control) {
    ClickAt(control, CentreOf(control));
}

void PressKey(vcl::TCustomForm& form, win::WORD key) {
    win::SendMessageA(form.Handle(), win::WM_KEYDOWN, key, 0);
}

} // namespace vcltest
