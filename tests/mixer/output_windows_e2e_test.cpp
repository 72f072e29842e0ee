// The output windows in the real zorv795, headless on the manual clock: opened from the control
// window, following another program's choice, and the program ending cleanly on a card's removal
// while the refusal box of a switch is open.
#include <gtest/gtest.h>

#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"

namespace {

using nlohmann::json;
using zorvtest::RunningProgram;
using zorvtest::Zorvctl;

class OutputWindowsE2e : public ::testing::Test {
protected:
    OutputWindowsE2e() {
        EXPECT_EQ(Zorvctl({"machine", "create", "--force", "--cards", "2"}), 0);
        EXPECT_EQ(Zorvctl({"card", "set", "1.devnode=4097"}), 0);
        manager.emplace("zorv795", std::vector<std::string>{"ZORV_CLOCK=manual"});
        manager->WaitUntil([&] { return !Tray().empty(); });
        manager->Do({{"cmd", "tray_mouse"}, {"message", "dblclick"}});
        Idle();
    }

    json Tray() {
        json answer = manager->Ask({{"cmd", "tray"}});
        return answer.is_object() ? answer.value("tray", json::array()) : json::array();
    }
    void Idle() { manager->Do({{"cmd", "idle"}}); }
    void Click(const std::string& window, const std::string& control) {
        manager->Do({{"cmd", "click"}, {"window", window}, {"control", control}});
        Idle();
    }
    // A control of an open window, by name; null when there is none.
    json Control(const std::string& window, const std::string& name) {
        json found = manager->Window(window);
        const json* control =
            found.is_null() ? nullptr : RunningProgram::FindControl(found["controls"], name);
        return control ? *control : json();
    }

    zorvtest::TempMachine machine;
    std::optional<RunningProgram> manager;
};

TEST_F(OutputWindowsE2e, BothWindowsOpenFromTheControlWindowAndFollowAnotherProgram) {
    Click("MixControlWnd", "chkAnalogOutputs");
    Click("MixControlWnd", "chkDigitalOutputs");
    ASSERT_TRUE(Control("frmAnalogOut", "btnProgram")["checked"]);
    ASSERT_TRUE(Control("frmDigOut", "btnProgram")["checked"]);
    EXPECT_EQ(manager->Window("frmAnalogOut")["caption"], "Analog Output");
    EXPECT_EQ(manager->Window("frmDigOut")["caption"], "Digital Output");

    ASSERT_EQ(Zorvctl({"card", "set", "1.routing.analog_out=3", "1.routing.digital_out=2"}), 0);
    manager->Do({{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_TRUE(Control("frmAnalogOut", "btnDigInp")["checked"]);
    EXPECT_TRUE(Control("frmDigOut", "btnAnaInp")["checked"]);
    // Each output has taken the source that blocks two choices of the other.
    EXPECT_FALSE(Control("frmAnalogOut", "btnDigOut")["enabled"]);
    EXPECT_FALSE(Control("frmDigOut", "btnAnaOut")["enabled"]);
}

TEST_F(OutputWindowsE2e, CardRemovalWhileTheRefusalBoxIsOpenEndsTheManagerCleanly) {
    ASSERT_EQ(Zorvctl({"card", "set", "1.refuse_routing.analog_out=1"}), 0);
    Click("MixControlWnd", "chkAnalogOutputs");
    manager->Do({{"cmd", "click"}, {"window", "frmAnalogOut"}, {"control", "btnAnaInp"}});
    json box = manager->WaitForBox();
    ASSERT_TRUE(box.is_object());
    EXPECT_EQ(box["caption"], "Zorv 7 Fehler");
    EXPECT_EQ(
        box["text"],
        "Kein Adat-Monitoring möglich.\r\nDas Wiedergabegerät wird durch eine andere Anwendung benutzt.");

    EXPECT_EQ(Zorvctl({"card", "remove", "1"}), 0);
    manager->Ask({{"cmd", "answer"}, {"button", "ok"}});
    EXPECT_EQ(manager->WaitForExit(), 0);
}

} // namespace
