// Input through a form's window, as the screen and automation send it: mouse messages with client
// coordinates in lParam, key presses as WM_KEYDOWN.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/messages.h"

namespace vcltest {

// The point of control's centre (or of a point inside it) in its form's client coordinates.
vcl::TPoint FormPoint(const vcl::TControl& control, vcl::TPoint local);
vcl::TPoint CentreOf(const vcl::TControl& control);

void SendMouse(vcl::TCustomForm& form, win::UINT message, vcl::TPoint formPoint, win::WPARAM keys = 0);
// Left button down and up at the control's centre (or at a point of it, in its client coordinates).
void Click(const vcl::TControl& control);
void ClickAt(const vcl::TControl& control, vcl::TPoint local);
void PressKey(vcl::TCustomForm& form, win::WORD key);

} // namespace vcltest
