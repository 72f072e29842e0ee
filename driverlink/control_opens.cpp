/*
 * Turns a card slot into a system wave device and opens or closes control handles on it.
 * ControlOpenResult does the work: it reads the device id from InputSlots or OutputSlots, asks the
 * system to open it with ControlFormat and hands back the result code. The other open functions
 * build on it and turn a failure into the silent abort. DiscoverCards must fill the slot tables
 * first, because their initial zeros would read as device 0.
 */
#include "driverlink/control_opens.h"

#include "platform/vcl/exceptions.h"

namespace driverlink {

std::array<std::int32_t, kSlots> InputSlots{};
std::array<std::int32_t, kSlots> OutputSlots{};

namespace {

// The component library's silent abort (what vcl::Abort raises; thrown here so that this library needs
// only the exception's declaration).
[[noreturn]] void SilentAbort() {
    throw vcl::EAbort("Operation aborted");
}

} // namespace

// The rates follow from each other: 2 channels × 16 bits / 8 = 4 bytes a frame, and 44100 × 4 =
// 176400 bytes a second. The last 4 is cbSize; the packed struct puts "CTRL" directly behind the
// format, where cbSize says it is.
const ControlWaveFormat ControlFormat{{win::WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 4}, "CTRL"};

win::MMRESULT ControlOpenResult(bool isOutput, win::HWND wnd, int slot, ControlHandle& handle) {
    // The range test comes first so that a bad slot never indexes the tables; it ends as -1, the
    // same as a slot without a device.
    std::int32_t id = slot < 0 || slot >= kSlots ? -1 : isOutput ? OutputSlots[slot] : InputSlots[slot];
    if (id < 0)
        return win::MMSYSERR_BADDEVICEID;
    win::DWORD flags = wnd ? win::CALLBACK_WINDOW : win::CALLBACK_NULL;
    if (isOutput) {
        // A local receives the system's handle, so the caller's handle changes only after a
        // successful open.
        win::HWAVEOUT out;
        win::MMRESULT result =
            win::waveOutOpen(&out, win::UINT(id), &ControlFormat.format, wnd.value, 0, flags);
        if (result == win::MMSYSERR_NOERROR)
            handle = out.value;
        return result;
    }
    win::HWAVEIN in;
    win::MMRESULT result = win::waveInOpen(&in, win::UINT(id), &ControlFormat.format, wnd.value, 0, flags);
    if (result == win::MMSYSERR_NOERROR)
        handle = in.value;
    return result;
}

void OpenInputControl(win::HWND wnd, int slot, win::HWAVEIN& handle) {
    if (ControlOpenResult(false, wnd, slot, handle.value) != win::MMSYSERR_NOERROR)
        SilentAbort();
}

void OpenOutputControl(win::HWND wnd, int slot, win::HWAVEOUT& handle) {
    if (ControlOpenResult(true, wnd, slot, handle.value) != win::MMSYSERR_NOERROR)
        SilentAbort();
}

void OpenControlRange(win::HWND wnd, int kind, bool isOutput, int firstChannel, int lastChannel,
                      int firstCard, int lastCard, std::span<ControlHandle> handles) {
    // Slots of the kinds before this one within a card: 0 for analog, 1 for digital.
    int base = 0;
    for (int k = 0; k < kind; ++k)
        base += isOutput ? DeviceKinds[k].outputs : DeviceKinds[k].inputs;
    std::size_t next = 0;
    for (int card = firstCard; card <= lastCard; ++card) {
        for (int channel = firstChannel; channel <= lastChannel; ++channel) {
            // Card 2, digital, channel 1 gives 2 × 2 + 1 + 1 / 2 = 5; channel 0 gives 5 too, so
            // both channels open the same device. The 2 is the number of kinds per card and
            // direction and must agree with DeviceKinds and SlotOf.
            int slot = card * 2 + base + channel / 2;
            if (ControlOpenResult(isOutput, wnd, slot, handles[next]) != win::MMSYSERR_NOERROR)
                SilentAbort();
            // Handles are packed without gaps, so the span needs one entry for each card and
            // channel pair of the range.
            ++next;
        }
    }
}

void CloseControls(bool isOutput, int count, std::span<ControlHandle> handles) {
    for (int i = 0; i < count; ++i) {
        ControlHandle& handle = handles[i];
        // Skipping zeros lets a caller pass a zero-initialised array that OpenControlRange filled
        // only partly before it aborted.
        if (!handle)
            continue;
        win::MMRESULT result =
            isOutput ? win::waveOutClose(win::HWAVEOUT{handle}) : win::waveInClose(win::HWAVEIN{handle});
        // Cleared only after a successful close, so a repeated call tries again just those still
        // open.
        if (result == win::MMSYSERR_NOERROR)
            handle = 0;
    }
}

} // namespace driverlink
