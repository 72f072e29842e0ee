/*
 * Implements the wave-in and wave-out calls through one set of helpers, where kIn or kOut picks
 * the driver entry and message numbers. Locate turns a device id into a driver and that driver's
 * own device number; Open stores the pair, with the driver's instance value, under a new handle.
 * Close and Message then go from handle to driver through that record without locating again. Both
 * directions share the handle table and its counter, guarded by handlesMutex, which is released
 * before any driver is called.
 */
#include "platform/win/winmm.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win/windows.h"
#include "platform/win/winmm_driver.h"

namespace win {

namespace {

// One direction's driver entry and standard messages.
struct Direction {
    bool input;
    UINT getNumDevs, getDevCaps, open, close;

    DWORD Send(DriverModule& driver, UINT device, UINT msg, DWORD_PTR user, DWORD_PTR p1,
               DWORD_PTR p2) const {
        return input ? driver.widMessage(device, msg, user, p1, p2)
                     : driver.wodMessage(device, msg, user, p1, p2);
    }
    // Message refuses these, since an open or close sent that way would change the driver's state
    // without the handle table following.
    bool IsOwnMessage(UINT msg) const {
        return msg == getNumDevs || msg == getDevCaps || msg == open || msg == close;
    }
};

constexpr Direction kIn{true, WIDM_GETNUMDEVS, WIDM_GETDEVCAPS, WIDM_OPEN, WIDM_CLOSE};
constexpr Direction kOut{false, WODM_GETNUMDEVS, WODM_GETDEVCAPS, WODM_OPEN, WODM_CLOSE};

struct Located {
    std::shared_ptr<DriverModule> driver;
    UINT device = 0; // the driver's own number
};

// The driver of a device id: ids run driver by driver, each driver counting its devices now.
Located Locate(const Direction& dir, UINT_PTR id) {
    for (const auto& driver : MachineWaveDrivers()) {
        UINT count = dir.Send(*driver, 0, dir.getNumDevs, 0, 0, 0);
        // With drivers of 2 and 3 devices, id 3 fails 3 < 2, becomes 1, and selects device 1 of
        // the second driver. The subtraction cannot wrap, as id is at least count there.
        if (id < count)
            return {driver, UINT(id)};
        id -= count;
    }
    // An id at or beyond the total yields a null driver, which callers report as
    // MMSYSERR_BADDEVICEID.
    return {};
}

UINT NumDevs(const Direction& dir) {
    UINT total = 0;
    for (const auto& driver : MachineWaveDrivers())
        total += dir.Send(*driver, 0, dir.getNumDevs, 0, 0, 0);
    return total;
}

struct OpenHandle {
    bool input;
    // Fixed at open: it keeps the driver alive, and a later change in device counts cannot
    // redirect the handle.
    Located where;
    DWORD_PTR instance; // the driver's
};

std::mutex handlesMutex;
// Looked up on every message (the meters' peak requests, ten a second per card): hashed, not a tree.
std::unordered_map<DWORD, std::shared_ptr<const OpenHandle>> handles;
DWORD nextHandle = 0x1000; // never reused within a run, so a stale handle stays invalid

// A handle of the other direction counts as unknown. The shared pointer keeps the record usable
// after the lock is released, even if another thread erases the entry.
std::shared_ptr<const OpenHandle> Find(const Direction& dir, DWORD handle) {
    std::lock_guard lock(handlesMutex);
    auto found = handles.find(handle);
    return found != handles.end() && found->second->input == dir.input ? found->second : nullptr;
}

MMRESULT GetCaps(const Direction& dir, UINT_PTR id, void* caps, UINT size) {
    if (!caps)
        return MMSYSERR_INVALPARAM;
    Located where = Locate(dir, id);
    if (!where.driver)
        return MMSYSERR_BADDEVICEID;
    return dir.Send(*where.driver, where.device, dir.getDevCaps, 0, DWORD_PTR(caps), size);
}

MMRESULT Open(const Direction& dir, DWORD* handle, UINT id, const WAVEFORMATEX* format, DWORD_PTR callback,
              DWORD_PTR instance, DWORD flags) {
    constexpr DWORD kKnownFlags = CALLBACK_TYPEMASK | WAVE_FORMAT_QUERY | WAVE_ALLOWSYNC | WAVE_MAPPED;
    bool query = flags & WAVE_FORMAT_QUERY;
    if (!format || (!handle && !query))
        return MMSYSERR_INVALPARAM;
    if (flags & ~kKnownFlags)
        return MMSYSERR_INVALFLAG;
    // The type is a field, not separate bits: CALLBACK_FUNCTION (0x30000) contains the bit of
    // CALLBACK_WINDOW (0x10000), so the whole masked value is compared.
    DWORD callbackType = flags & CALLBACK_TYPEMASK;
    if (callbackType != CALLBACK_NULL && callbackType != CALLBACK_WINDOW)
        return MMSYSERR_NOTSUPPORTED;
    if (callbackType == CALLBACK_WINDOW && callback && !IsWindow(HWND(DWORD(callback))))
        return MMSYSERR_INVALPARAM;
    Located where = Locate(dir, id);
    if (!where.driver)
        return MMSYSERR_BADDEVICEID;
    // The number is drawn before the driver is asked because the descriptor carries it. A refused
    // open leaves a gap in the numbering; a query uses none and passes 0.
    DWORD value = 0;
    if (!query) {
        std::lock_guard lock(handlesMutex);
        value = nextHandle++;
    }
    WAVEOPENDESC desc{value, format, callback, instance, 0, 0};
    DWORD_PTR driverInstance = 0;
    MMRESULT result =
        dir.Send(*where.driver, where.device, dir.open, DWORD_PTR(&driverInstance), DWORD_PTR(&desc), flags);
    // A query stops here even on success, with nothing stored and the caller's handle untouched.
    if (result != MMSYSERR_NOERROR || query)
        return result;
    {
        // Entered only once the driver has accepted, so Find never returns a record lacking its
        // instance value.
        std::lock_guard lock(handlesMutex);
        handles.emplace(value,
                        std::make_shared<const OpenHandle>(OpenHandle{dir.input, where, driverInstance}));
    }
    *handle = value;
    return MMSYSERR_NOERROR;
}

MMRESULT Close(const Direction& dir, DWORD handle) {
    auto open = Find(dir, handle);
    if (!open)
        return MMSYSERR_INVALHANDLE;
    // Sent without the lock: the mutex is not recursive, so a driver calling back into these
    // functions would otherwise deadlock.
    MMRESULT result = dir.Send(*open->where.driver, open->where.device, dir.close, open->instance, 0, 0);
    if (result == MMSYSERR_NOERROR) {
        std::lock_guard lock(handlesMutex);
        handles.erase(handle);
    }
    return result;
}

MMRESULT Message(const Direction& dir, DWORD handle, UINT msg, DWORD_PTR p1, DWORD_PTR p2) {
    auto open = Find(dir, handle);
    if (!open)
        return MMSYSERR_INVALHANDLE;
    if (dir.IsOwnMessage(msg))
        return MMSYSERR_INVALPARAM;
    return dir.Send(*open->where.driver, open->where.device, msg, open->instance, p1, p2);
}

} // namespace

UINT waveInGetNumDevs() {
    return NumDevs(kIn);
}

UINT waveOutGetNumDevs() {
    return NumDevs(kOut);
}

MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT size) {
    return GetCaps(kIn, deviceId, caps, size);
}

MMRESULT waveOutGetDevCapsA(UINT_PTR deviceId, WAVEOUTCAPSA* caps, UINT size) {
    return GetCaps(kOut, deviceId, caps, size);
}

MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags) {
    // A null handle stays null, so that Open can accept it for a query and reject it otherwise.
    return Open(kIn, handle ? &handle->value : nullptr, deviceId, format, callback, instance, flags);
}

MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
    return Open(kOut, handle ? &handle->value : nullptr, deviceId, format, callback, instance, flags);
}

MMRESULT waveInClose(HWAVEIN handle) {
    return Close(kIn, handle.value);
}

MMRESULT waveOutClose(HWAVEOUT handle) {
    return Close(kOut, handle.value);
}

MMRESULT waveInMessage(HWAVEIN handle, UINT msg, DWORD_PTR param1, DWORD_PTR param2) {
    return Message(kIn, handle.value, msg, param1, param2);
}

MMRESULT waveOutMessage(HWAVEOUT handle, UINT msg, DWORD_PTR param1, DWORD_PTR param2) {
    return Message(kOut, handle.value, msg, param1, param2);
}

} // namespace win
