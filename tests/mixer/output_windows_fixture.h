// The analog and digital outputs windows in the test's process, opened through the control window,
// with the driver traffic of the trace in a short form that names the device of every call.
#pragma once

#include <string>
#include <vector>

#include "mixer/analog_outputs_window.h"
#include "mixer/digital_outputs_window.h"
#include "tests/mixer/mixer_fixture.h"

namespace mixertest {

class OutputWindowsFixture : public MixerFixture {
protected:
    explicit OutputWindowsFixture(int cards = 2) : MixerFixture(cards) {}

    mixer::TfrmAnalogOut* OpenAnalogOutputs();
    mixer::TfrmDigOut* OpenDigitalOutputs();
    static mixer::TfrmAnalogOut* AnalogOutputs();
    static mixer::TfrmDigOut* DigitalOutputs();

    // The source choice of a card (its Tag is the source) and a digital outputs format button.
    static vcl::TRadioButton* Choice(mixer::TPlaybackWindow* window, int card, int source);
    static vcl::TRadioButton* Format(mixer::TfrmDigOut* window, int card, int value);
    // A click on a control of an open window, then what it posted.
    void Click(vcl::TControl* control);

    // The calls traced since the last ClearTrace, peak reads left out unless asked for:
    // "WODM_SETROUTING out analog 0 0x00000002", "open in digital 1", "close out digital 0".
    std::vector<std::string> Calls(bool withPeaks = false) const;
    // How many times the message went to the device (dir and kind as in the trace).
    int Count(const std::string& name, const std::string& dir, const std::string& kind) const;
    void ClearTrace() const { machine.ClearTrace(); }
};

} // namespace mixertest
