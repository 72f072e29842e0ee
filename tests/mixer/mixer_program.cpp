/*
 * Runs the real manager over a fresh machine and steers it with commands, each click followed by
 * an idle command. Open has to come first, as it fills the optional manager that Click and Control
 * dereference; Sent needs the machine's trace alone. Settings number the cards from 1, the trace
 * from 0, so "1.rate" belongs to the card that Sent reports as 0.
 */
#include "tests/mixer/mixer_program.h"

#include <sstream>

#include "virtualcard/trace.h"

namespace mixertest {

using nlohmann::json;

void MixerProgram::Open(int cards, const std::vector<std::string>& settings, const std::string& box) {
    EXPECT_EQ(zorvtest::Zorvctl({"machine", "create", "--force", "--cards", std::to_string(cards)}), 0);
    std::vector<std::string> set = {"card", "set"};
    set.insert(set.end(), settings.begin(), settings.end());
    EXPECT_EQ(zorvtest::Zorvctl(set), 0);
    manager.emplace("zorv795", std::vector<std::string>{"ZORV_CLOCK=manual"});
    // The double click below needs the tray icon, which is not there until the started process has
    // added it.
    manager->WaitUntil([&] { return !manager->Ask({{"cmd", "tray"}}).value("tray", json::array()).empty(); });
    manager->Do({{"cmd", "tray_mouse"}, {"message", "dblclick"}});
    manager->Do({{"cmd", "idle"}});
    Click("MixControlWnd", box);
}

void MixerProgram::Click(const std::string& window, const std::string& control) {
    manager->Do({{"cmd", "click"}, {"window", window}, {"control", control}});
    manager->Do({{"cmd", "idle"}});
}

json MixerProgram::Control(const std::string& window, const std::string& name) {
    json found = manager->Window(window);
    const json* control = zorvtest::RunningProgram::FindControl(found["controls"], name);
    return control ? *control : json();
}

std::vector<std::string> MixerProgram::Sent(const std::string& msg) const {
    std::vector<std::string> values;
    std::istringstream in(virtualcard::Trace(machine.root()).Text());
    // Every trace line is parsed as one JSON object; a message to card 0 with p1 0x00000001 gives
    // "0:0x00000001".
    for (std::string line; std::getline(in, line);)
        if (json entry = json::parse(line); entry["op"] == "msg" && entry["msg"] == msg)
            values.push_back(std::to_string(int(entry["card"])) + ":" + std::string(entry["p1"]));
    return values;
}

} // namespace mixertest
