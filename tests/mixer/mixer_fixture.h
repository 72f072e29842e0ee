// A mixer window in the test's process: the manager's forms on a machine with virtual cards, the real
// mixer windows registered with the control window, and the driver traffic read from the trace.
#pragma once

#include <string>
#include <vector>

#include "mixer/analog_inputs_window.h"
#include "mixer/digital_inputs_window.h"
#include "tests/shell/shell_fixture.h"

namespace mixertest {

// A private message in the trace, as a test compares it.
struct Msg {
    std::string msg; // "0x4033"
    int card = 0;
    std::string p1; // "0x00000000"
    int result = 0;
    bool operator==(const Msg&) const = default;
};
void PrintTo(const Msg& msg, std::ostream* out);

class MixerFixture : public shelltest::ShellFixture {
protected:
    explicit MixerFixture(int cards = 2);

    // Lets the manual clock run for ms and handles what the timers posted.
    void Advance(std::uint64_t ms);
    // Ticks the control window's box as the user does.
    void ClickBox(vcl::TCheckBox* box);
    // Opens the analog inputs window through the control window; null when it did not open.
    mixer::TfrmAnalogInp* OpenAnalogInputs();
    mixer::TfrmAnalogInp* AnalogInputs() const;
    // Opens the digital inputs window through the control window; null when it did not open.
    mixer::TfrmDigInp* OpenDigitalInputs();
    // Widens the window to show every card's strip, so that clicks reach the clones.
    static void ShowAllStrips(vcl::TForm* window);

    // The private messages sent since the last ClearTrace, optionally only those with the given number.
    std::vector<Msg> Messages(const std::string& only = "") const;
    // The handle each trace line of an input open of that kind got, in order, and the handles closed.
    std::vector<int> Opened(const std::string& kind = "analog") const;
    std::vector<int> Closed() const;
    // The handle a message of that number went to, in order.
    std::vector<int> HandlesOf(const std::string& msg) const;
};

std::string Hex(unsigned value);

} // namespace mixertest
