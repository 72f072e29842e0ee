// A wave driver with a device table of the test's choosing, standing in for the machine's drivers: it
// answers counts, capabilities, opens and closes, writes its device node for WODM_GETDEVNODE, and
// records every open, close and message it receives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/winmm_driver.h"

namespace zorvtest {

struct FakeDevice {
    win::WORD mid;
    win::WORD pid;
    std::string name;
    win::DWORD devNode = 0;
    bool refuseOpen = false;
    bool refuseClose = false;
};

struct FakeCall {
    bool input;
    win::UINT device;
    win::UINT msg;
    win::DWORD_PTR p1; // an open's callback
    win::DWORD_PTR p2; // an open's flags
};

class FakeWaveDriver : public win::DriverModule {
public:
    std::vector<FakeDevice> inputs;
    std::vector<FakeDevice> outputs;
    std::vector<FakeCall> calls;

    win::DWORD wodMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override {
        return Entry(false, device, msg, user, p1, p2);
    }
    win::DWORD widMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override {
        return Entry(true, device, msg, user, p1, p2);
    }
    win::RunDllEntry Export(std::string_view) override { return {}; }

    // The recorded calls of one message number.
    std::vector<FakeCall> Calls(win::UINT msg) const;
    int OpenInstances() const { return int(open_.size()); }

private:
    win::DWORD Entry(bool input, win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                     win::DWORD_PTR p2);

    std::map<win::DWORD_PTR, std::pair<bool, win::UINT>> open_; // instance -> direction, device
    win::DWORD_PTR nextInstance_ = 1;
};

} // namespace zorvtest
