// The real zorv795 for a mixer window's end-to-end test: a machine made by zorvctl, the manager
// headless on the manual clock with its control window shown, driven through the automation socket,
// its driver traffic read from the trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"

namespace mixertest {

class MixerProgram : public ::testing::Test {
protected:
    // Makes the machine with cards and the card settings ("1.rate=48000"), starts the manager, shows
    // its control window and clicks its box of a window (chkAnalogInputs ...).
    void Open(int cards, const std::vector<std::string>& settings, const std::string& box);

    void Click(const std::string& window, const std::string& control);
    nlohmann::json Control(const std::string& window, const std::string& name);
    // "card:p1" of every private message of that number in the trace, in order.
    std::vector<std::string> Sent(const std::string& msg) const;

    zorvtest::TempMachine machine;
    std::optional<zorvtest::RunningProgram> manager;
};

} // namespace mixertest
