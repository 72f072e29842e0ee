// The digital inputs window in the real zorv795: opened from the control window, its rate labels
// following the cards on the manual clock, a connector chosen through the automation socket.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"
#include "virtualcard/trace.h"

namespace {

using nlohmann::json;
using zorvtest::RunningProgram;
using zorvtest::Zorvctl;

// The captions of the labels numbered by card (Tag 1 up), in card order.
void CollectRateTexts(const json& controls, std::vector<std::string>& texts) {
    for (const json& control : controls) {
        if (control["class"] == "TLabel" && control["tag"] > 0) {
            std::size_t index = control["tag"].get<std::size_t>() - 1;
            texts.resize(std::max(texts.size(), index + 1));
            texts[index] = control["caption"];
        }
        CollectRateTexts(control.value("children", json::array()), texts);
    }
}

class DigitalInputsWindow : public ::testing::Test {
protected:
    DigitalInputsWindow() {
        EXPECT_EQ(Zorvctl({"machine", "create", "--force", "--cards", "2"}), 0);
        EXPECT_EQ(Zorvctl({"card", "set", "1.rate=48000", "2.rate=0", "1.routing.digital_in=0x7E000001"}), 0);
        manager.emplace("zorv795", std::vector<std::string>{"ZORV_CLOCK=manual"});
        manager->WaitUntil([&] {
            return !manager->Ask({{"cmd", "tray"}}).value("tray", json::array()).empty();
        });
        manager->Do({{"cmd", "tray_mouse"}, {"message", "dblclick"}});
        manager->Do({{"cmd", "idle"}}); // the control window is shown before its box is clicked
        Click("MixControlWnd", "chkDigitalInputs");
    }

    void Click(const std::string& window, const std::string& control) {
        manager->Do({{"cmd", "click"}, {"window", window}, {"control", control}});
        manager->Do({{"cmd", "idle"}});
    }
    std::vector<std::string> RateTexts() {
        std::vector<std::string> texts;
        CollectRateTexts(manager->Window("frmDigInp")["controls"], texts);
        return texts;
    }
    std::vector<std::string> Sent(const std::string& msg) {
        std::vector<std::string> values;
        std::ifstream in(virtualcard::TraceFile(machine.root()));
        for (std::string line; std::getline(in, line);)
            if (json entry = json::parse(line); entry["op"] == "msg" && entry["msg"] == msg)
                values.push_back(std::to_string(int(entry["card"])) + ":" + std::string(entry["p1"]));
        return values;
    }

    zorvtest::TempMachine machine;
    std::optional<RunningProgram> manager;
};

TEST_F(DigitalInputsWindow, ShowsEachCardsRateAndSendsTheChosenConnector) {
    json window = manager->Window("frmDigInp");
    ASSERT_TRUE(window.is_object());
    EXPECT_TRUE(window["visible"]);
    EXPECT_EQ(window["caption"], "Digital Input");
    EXPECT_EQ(window["rect"][3], 513);
    EXPECT_EQ(RateTexts(), (std::vector<std::string>{"", ""}));

    manager->Do({{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(RateTexts(), (std::vector<std::string>{"48000 Hz", "No Lock"}));
    EXPECT_EQ(Zorvctl({"card", "set", "2.rate=44100"}), 0);
    manager->Do({{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(RateTexts(), (std::vector<std::string>{"48000 Hz", "44100 Hz"}));

    Click("frmDigInp", "btnElectrical");
    EXPECT_EQ(Sent("0x4035").back(), "0:0x7E000002");

    manager->Do({{"cmd", "close"}, {"window", "frmDigInp"}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_FALSE(manager->Window("frmDigInp").is_object());
    EXPECT_EQ(Sent("0x4039").size(), 2u);
    std::size_t polls = Sent("0x403F").size();
    manager->Do({{"cmd", "advance"}, {"ms", 2000}});
    EXPECT_EQ(Sent("0x403F").size(), polls) << "the poll ends with the window";
}

} // namespace
