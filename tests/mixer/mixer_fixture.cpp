/*
 * Opens mixer windows by clicking the control window's boxes and turns the machine's trace into
 * lists that tests can compare. The constructor sets up the clock and the forms, and each click or
 * clock step then handles the waiting messages before it returns. The trace readers see only what
 * came after the last ClearTrace, so handles needed later must be read before clearing.
 */
#include "tests/mixer/mixer_fixture.h"

#include <cstdio>
#include <ostream>

#include "driverlink/discovery.h"
#include "mixer/mixer_window_classes.h"
#include "platform/win/clock.h"
#include "platform/win/timers.h"
#include "shell/control_window.h"
#include "tests/vcl/input.h"

namespace mixertest {

// GoogleTest finds this by argument lookup and prints readable messages when a comparison fails.
void PrintTo(const Msg& msg, std::ostream* out) {
    *out << "{" << msg.msg << ", card " << msg.card << ", " << msg.p1 << ", result " << msg.result << "}";
}

// Eight upper-case digits, because the result is compared as text with the trace.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The manual clock comes first, so that no form starts a timer on real time.
MixerFixture::MixerFixture(int cards) : ShellFixture(cards) {
    win::clock::UseManualClockForTesting(true);
    mixer::RegisterMixerWindows();
    CreateForms();
    machine.ClearTrace(); // discovery's traffic
}

void MixerFixture::Advance(std::uint64_t ms) {
    win::AdvanceManualClock(ms);
    ProcessMessages();
}

void MixerFixture::ClickBox(vcl::TCheckBox* box) {
    vcltest::Click(*box);
    ProcessMessages();
}

mixer::TfrmAnalogInp* MixerFixture::OpenAnalogInputs() {
    ClickBox(shell::MixControlWnd->chkAnalogInputs);
    return AnalogInputs();
}

// Null when no window is open or it is of another class.
mixer::TfrmAnalogInp* MixerFixture::AnalogInputs() const {
    return dynamic_cast<mixer::TfrmAnalogInp*>(shell::AnalogInputsWindow);
}

void MixerFixture::ShowAllStrips(vcl::TForm* window) {
    window->SetWidth(173 * driverlink::CardCount + 24);
}

mixer::TfrmDigInp* MixerFixture::OpenDigitalInputs() {
    ClickBox(shell::MixControlWnd->chkDigitalInputs);
    return dynamic_cast<mixer::TfrmDigInp*>(shell::DigitalInputsWindow);
}

std::vector<Msg> MixerFixture::Messages(const std::string& only) const {
    std::vector<Msg> messages;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "msg" && (only.empty() || line["msg"] == only))
            messages.push_back({line["msg"], line["card"], line["p1"], line["result"]});
    return messages;
}

std::vector<int> MixerFixture::Opened(const std::string& kind) const {
    std::vector<int> handles;
    // Refused opens are left out.
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "open" && line["dir"] == "in" && line["kind"] == kind && line["result"] == 0)
            handles.push_back(line["handle"]);
    return handles;
}

// Closes are not filtered by kind.
std::vector<int> MixerFixture::Closed() const {
    std::vector<int> handles;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "close" && line["dir"] == "in")
            handles.push_back(line["handle"]);
    return handles;
}

// Refused messages count too.
std::vector<int> MixerFixture::HandlesOf(const std::string& msg) const {
    std::vector<int> handles;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "msg" && line["msg"] == msg)
            handles.push_back(line["handle"]);
    return handles;
}

} // namespace mixertest
