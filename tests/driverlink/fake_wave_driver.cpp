/*
 * Answers wave messages from two device tables, one for inputs and one for outputs. An open writes
 * a new instance number through the user argument, and later messages bring that number back,
 * which open_ turns into the direction and device. Count and capability queries are answered
 * before anything is recorded, so they do not appear in calls.
 */
#include "tests/driverlink/fake_wave_driver.h"

#include <algorithm>
#include <cstring>

#include "platform/win/wow16.h"

namespace zorvtest {

using namespace win;

namespace {

template <class Caps> void Fill(const FakeDevice& device, void* target, DWORD size) {
    Caps caps{};
    caps.wMid = device.mid;
    caps.wPid = device.pid;
    // Copies at most MAXPNAMELEN - 1 characters; the zeroed structure supplies the terminator for
    // a longer name.
    std::strncpy(caps.szPname, device.name.c_str(), MAXPNAMELEN - 1);
    // The caller's size limits the copy, so a smaller buffer gets just the front of the structure.
    std::memcpy(target, &caps, std::min<DWORD>(size, sizeof caps));
}

} // namespace

std::vector<FakeCall> FakeWaveDriver::Calls(UINT msg) const {
    std::vector<FakeCall> found;
    for (const auto& call : calls)
        if (call.msg == msg)
            found.push_back(call);
    return found;
}

DWORD FakeWaveDriver::Entry(bool input, UINT device, UINT msg, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2) {
    const auto& table = input ? inputs : outputs;
    if (msg == (input ? WIDM_GETNUMDEVS : WODM_GETNUMDEVS))
        return DWORD(table.size());
    if (msg == (input ? WIDM_GETDEVCAPS : WODM_GETDEVCAPS)) {
        if (input)
            Fill<WAVEINCAPSA>(table.at(device), reinterpret_cast<void*>(p1), DWORD(p2));
        else
            Fill<WAVEOUTCAPSA>(table.at(device), reinterpret_cast<void*>(p1), DWORD(p2));
        return MMSYSERR_NOERROR;
    }
    if (msg == (input ? WIDM_OPEN : WODM_OPEN)) {
        const auto* desc = reinterpret_cast<const WAVEOPENDESC*>(p1);
        // Recorded before the refusal check, so a refused open also shows up in calls.
        calls.push_back({input, device, msg, desc->dwCallback, p2});
        if (table.at(device).refuseOpen)
            return MMSYSERR_ALLOCATED;
        *reinterpret_cast<DWORD_PTR*>(user) = nextInstance_;
        open_[nextInstance_++] = {input, device};
        return MMSYSERR_NOERROR;
    }
    // From here on user is an instance number, not a pointer. at() throws std::out_of_range for
    // one that was never opened or is already closed.
    UINT number = open_.at(user).second;
    calls.push_back({input, number, msg, p1, p2});
    if (msg == (input ? WIDM_CLOSE : WODM_CLOSE)) {
        // A refused close leaves the instance in open_, so it still counts as open and can be
        // closed again.
        if (table.at(number).refuseClose)
            return MMSYSERR_ERROR;
        open_.erase(user);
        return MMSYSERR_NOERROR;
    }
    if (!input && msg == DRV_USER + 0x11) {
        // p1 holds a 16-bit style address rather than a flat pointer and must be translated before
        // the four bytes of the node are written.
        auto* block = static_cast<DWORD*>(WOWGetVDMPointer(DWORD(p1), 4, TRUE));
        if (!block)
            return MMSYSERR_INVALPARAM;
        *block = table.at(number).devNode;
    }
    return MMSYSERR_NOERROR;
}

} // namespace zorvtest
