// The digital inputs window in the real zorv795: opened from the control window, its rate labels
// following the cards on the manual clock, a connector chosen through the automation socket.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/mixer/mixer_program.h"

namespace {

using nlohmann::json;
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

class DigitalInputsWindow : public mixertest::MixerProgram {
protected:
    DigitalInputsWindow() {
        Open(2, {"1.rate=48000", "2.rate=0", "1.routing.digital_in=0x7E000001"}, "chkDigitalInputs");
    }

    std::vector<std::string> RateTexts() {
        std::vector<std::string> texts;
        CollectRateTexts(manager->Window("frmDigInp")["controls"], texts);
        return texts;
    }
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
