// A private driver message on a control handle of either direction.
#pragma once

#include "driverlink/control_opens.h"

namespace mixer {

win::MMRESULT SendControlMessage(bool isOutput, driverlink::ControlHandle handle, win::UINT msg,
                                 win::DWORD_PTR param1);

} // namespace mixer
