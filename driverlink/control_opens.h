// Control opens: wave devices of the cards opened with the control format, for driver messages only,
// and the slot tables that discovery (discovery.h) fills. A slot is card × 2 + kind (0 analog,
// 1 digital); a device's two channels each get their own handle on the same device.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/win/types.h"
#include "platform/win/winmm.h"

namespace driverlink {

inline constexpr int kMaxCards = 4;
inline constexpr int kSlots = 8;

// Wave-in and wave-out device id of each slot; -1 = no device. All 0 before discovery.
extern std::array<std::int32_t, kSlots> InputSlots;
extern std::array<std::int32_t, kSlots> OutputSlots;

// A device kind's wave-in and wave-out devices per card: analog, then digital.
struct DeviceKind {
    int inputs;
    int outputs;
};
inline constexpr std::array<DeviceKind, 2> DeviceKinds{{{1, 1}, {1, 1}}};

#pragma pack(push, 1)
// The format of every control open: PCM stereo 44100 Hz 16 bit, followed by its 4 extra bytes "CTRL"
// (and a zero that cbSize does not count).
struct ControlWaveFormat {
    win::WAVEFORMATEX format;
    char extra[5];
};
#pragma pack(pop)
static_assert(sizeof(ControlWaveFormat) == 23);
extern const ControlWaveFormat ControlFormat;

// A control handle of either direction, as the windows keep them; 0 = none.
using ControlHandle = win::DWORD;

// Steps 1-3 of a control open: the system's open of the slot's device, or MMSYSERR_BADDEVICEID without
// calling the system when the slot has no device. Wnd, when not 0, becomes the callback window.
win::MMRESULT ControlOpenResult(bool isOutput, win::HWND wnd, int slot, ControlHandle& handle);

// Control-open the device of a slot into handle; raises the silent abort when that fails.
void OpenInputControl(win::HWND wnd, int slot, win::HWAVEIN& handle);
void OpenOutputControl(win::HWND wnd, int slot, win::HWAVEOUT& handle);

// For every card from firstCard to lastCard and every channel (0, 1 within the kind) from firstChannel to
// lastChannel, control-open the device of that kind and direction into handles, card by card and channel
// by channel. The first failing open raises the silent abort; the handles opened before it stay open.
void OpenControlRange(win::HWND wnd, int kind, bool isOutput, int firstChannel, int lastChannel,
                      int firstCard, int lastCard, std::span<ControlHandle> handles);

// Closes the first count entries that are not empty; an entry whose close fails keeps its handle.
void CloseControls(bool isOutput, int count, std::span<ControlHandle> handles);

} // namespace driverlink
