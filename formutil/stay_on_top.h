// Keeping a window above all others.
#pragma once

#include "platform/vcl/win_control.h"

namespace formutil {

// Moves form's window into the topmost band, or back out of it, without moving, sizing or
// activating it.
void SetStayOnTop(vcl::TWinControl* form, bool onTop);

} // namespace formutil
