/*
 * Passes a driver message to the wave output or wave input device by direction; the second
 * parameter is 0.
 */
#include "mixer/control_message.h"

namespace mixer {

win::MMRESULT SendControlMessage(bool isOutput, driverlink::ControlHandle handle, win::UINT msg,
                                 win::DWORD_PTR param1) {
    if (isOutput)
        return win::waveOutMessage(win::HWAVEOUT{handle}, msg, param1, 0);
    return win::waveInMessage(win::HWAVEIN{handle}, msg, param1, 0);
}

} // namespace mixer
