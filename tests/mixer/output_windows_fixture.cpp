/*
 * Opens the two output windows by clicking their boxes in the control window, finds their radio
 * buttons and turns the machine's trace into strings and counts for tests to compare. The windows
 * are looked up through the shell's global pointers at each call, so a closed window gives null.
 * Opening is a click on a check box: a second click on the same box closes the window again.
 */
#include "tests/mixer/output_windows_fixture.h"

#include "shell/control_window.h"
#include "tests/vcl/input.h"

namespace mixertest {

mixer::TfrmAnalogOut* OutputWindowsFixture::OpenAnalogOutputs() {
    ClickBox(shell::MixControlWnd->chkAnalogOutputs);
    return AnalogOutputs();
}

mixer::TfrmDigOut* OutputWindowsFixture::OpenDigitalOutputs() {
    ClickBox(shell::MixControlWnd->chkDigitalOutputs);
    return DigitalOutputs();
}

mixer::TfrmAnalogOut* OutputWindowsFixture::AnalogOutputs() {
    return dynamic_cast<mixer::TfrmAnalogOut*>(shell::AnalogOutputsWindow);
}

mixer::TfrmDigOut* OutputWindowsFixture::DigitalOutputs() {
    return dynamic_cast<mixer::TfrmDigOut*>(shell::DigitalOutputsWindow);
}

namespace {

// The card is the Tag of the button's parent. Card and tag alone are not enough in the digital
// window, where a source and a format button of one card can both have tag 1, so the caption
// decides: format buttons contain "Audio". Null when nothing matches.
vcl::TRadioButton* FindRadio(vcl::TComponent* window, int card, int tag, bool format) {
    for (int i = 0; i < window->ComponentCount(); ++i) {
        auto* radio = dynamic_cast<vcl::TRadioButton*>(window->Components(i));
        if (radio && radio->Parent()->Tag() == card && radio->Tag() == tag &&
            (radio->Caption().find("Audio") != std::string::npos) == format)
            return radio;
    }
    return nullptr;
}

} // namespace

vcl::TRadioButton* OutputWindowsFixture::Choice(mixer::TPlaybackWindow* window, int card, int source) {
    return FindRadio(window, card, source, false);
}

vcl::TRadioButton* OutputWindowsFixture::Format(mixer::TfrmDigOut* window, int card, int value) {
    return FindRadio(window, card, value, true);
}

void OutputWindowsFixture::Click(vcl::TControl* control) {
    vcltest::Click(*control);
    ProcessMessages();
}

std::vector<std::string> OutputWindowsFixture::Calls(bool withPeaks) const {
    std::vector<std::string> calls;
    for (const auto& line : machine.TraceLines()) {
        std::string op = line["op"];
        if (op != "msg" && op != "open" && op != "close")
            continue;
        std::string device = line["dir"].get<std::string>() + " " + line["kind"].get<std::string>() + " " +
                             std::to_string(line["card"].get<int>());
        if (op != "msg") {
            calls.push_back(op + " " + device);
            continue;
        }
        // A message traced without a name is listed by its number, so it still shows in an exact
        // comparison.
        std::string name = line.value("name", line["msg"].get<std::string>());
        if (!withPeaks && name.ends_with("GETPEAK"))
            continue;
        calls.push_back(name + " " + device + " " + line["p1"].get<std::string>());
    }
    return calls;
}

// Counts peak reads too, which Calls drops by default.
int OutputWindowsFixture::Count(const std::string& name, const std::string& dir,
                                const std::string& kind) const {
    int count = 0;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "msg" && line.value("name", "") == name && line["dir"] == dir &&
            line["kind"] == kind)
            ++count;
    return count;
}

} // namespace mixertest
