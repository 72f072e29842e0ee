// The settings dialog in the real manager, driven through automation as a person would: opened from
// the control window, pages by keyboard, the coupled GSIF bars, a drop-down list by mouse, Apply, ">>",
// a refused OK and a final OK; the virtual card shows what the driver received.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

#include "settings/settings_dialog.h"
#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"

namespace {

using nlohmann::json;
using zorvtest::RunningProgram;
using zorvtest::Zorvctl;

class SettingsE2e : public ::testing::Test {
protected:
    SettingsE2e() {
        EXPECT_EQ(Zorvctl({"machine", "create", "--force", "--cards", "2"}), 0);
        EXPECT_EQ(Zorvctl({"card", "set", "1.config.DSoundLatency=150", "1.config.GsifGranularity=1",
                           "1.config.GsifLatency=4"}),
                  0);
        manager.emplace("zorv795");
        EXPECT_TRUE(manager->WaitUntil([&] { return !manager->Do({{"cmd", "tray"}})["tray"].empty(); }));
        Do({{"cmd", "tray_mouse"}, {"message", "dblclick"}});
    }
    void Do(const json& request) {
        manager->Do(request);
        manager->Do({{"cmd", "idle"}});
    }
    void Click(const std::string& window, const std::string& control) {
        Do({{"cmd", "click"}, {"window", window}, {"control", control}});
    }
    void Key(const std::string& key) { Do({{"cmd", "key"}, {"key", key}}); }
    json Control(const std::string& window, const std::string& name) {
        json found = manager->Window(window);
        const json* control = RunningProgram::FindControl(found["controls"], name);
        return control ? *control : json();
    }
    json Card() {
        std::string path = (machine.root() / "show.json").string();
        std::string command = "'" + zorvtest::BuildProgram("zorvctl") + "' card show > '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(path);
        return json::parse(in);
    }

    zorvtest::TempMachine machine;
    std::optional<RunningProgram> manager;
};

TEST_F(SettingsE2e, APersonChangesTheFirstCardsSettingsAndTheDriverKeepsThem) {
    Click("MixControlWnd", "chkSettings");
    json dialog = manager->Window("dlgCfg");
    ASSERT_TRUE(dialog.is_object());
    EXPECT_TRUE(dialog["visible"]);
    EXPECT_EQ(dialog["caption"], "Zorv 7 Einstellungen Karte #1");
    EXPECT_FALSE(Control("MixControlWnd", "chkAnalogInputs")["enabled"]);

    // The second page by keyboard: the page control takes the focus with a click on the active tab.
    json pages = Control("dlgCfg", "pgMain");
    Do({{"cmd", "click"}, {"x", pages["rect"][0].get<int>() + 12}, {"y", pages["rect"][1].get<int>() + 8}});
    Key("Right");
    EXPECT_EQ(Control("dlgCfg", "pgMain")["activePage"], "tabDsnd");
    EXPECT_EQ(Control("dlgCfg", "barLatency")["position"], 100);

    // Granularity to the end raises latency; each move is one on-the-fly record.
    Click("dlgCfg", "tckKerning");
    Key("End");
    EXPECT_EQ(Control("dlgCfg", "tckKerning")["position"], 3);
    EXPECT_EQ(Control("dlgCfg", "tckPreload")["position"], 5);
    json onTheFly = Card()["onthefly"];
    EXPECT_EQ(onTheFly["count"], 2);
    EXPECT_EQ(onTheFly["granularity"], 3);
    EXPECT_EQ(onTheFly["latency"], 6);

    // A disabled list ignores the click; ticked, it drops down and the click on an item chooses it.
    Click("dlgCfg", "boxRestrictedRate");
    EXPECT_FALSE(Control("dlgCfg", "boxRestrictedRate")["droppedDown"]);
    Click("dlgCfg", "chkRestricted");
    Click("dlgCfg", "boxRestrictedRate");
    json box = Control("dlgCfg", "boxRestrictedRate");
    ASSERT_TRUE(box["droppedDown"]);
    Do({{"cmd", "click"},
        {"x", box["rect"][0].get<int>() + 10},
        {"y", box["rect"][1].get<int>() + box["rect"][3].get<int>() + 1 + 2 * 13 + 6}});
    EXPECT_EQ(Control("dlgCfg", "boxRestrictedRate")["text"], "48000 Hz");

    Click("dlgCfg", "btnApply");
    EXPECT_FALSE(Control("dlgCfg", "btnApply")["enabled"]);
    json fields = Card()["card"][0]["config_fields"];
    EXPECT_EQ(fields["DSoundLatency"], 100);
    EXPECT_EQ(fields["RestrictedRate"], 48000);
    EXPECT_EQ(fields["RestrictedResolution"], 2);
    EXPECT_EQ(fields["GsifGranularity"], 3);
    EXPECT_EQ(fields["GsifLatency"], 5);

    // The next card's dialog, modal, 24 pixels further; Escape cancels it.
    Click("dlgCfg", "btnNext");
    json front = manager->Windows()[0];
    EXPECT_EQ(front["caption"], "Zorv 7 Einstellungen Karte #2");
    EXPECT_TRUE(front["modal"]);
    EXPECT_EQ(front["rect"][0].get<int>(), dialog["rect"][0].get<int>() + 24);
    EXPECT_EQ(front["rect"][1].get<int>(), dialog["rect"][1].get<int>() + 24);
    Key("Escape");
    EXPECT_EQ(manager->Windows()[0]["caption"], "Zorv 7 Einstellungen Karte #1");

    // The driver refuses: the box, and OK leaves the dialog open until the driver takes it.
    ASSERT_EQ(Zorvctl({"card", "set", "reconfigurable=0"}), 0);
    Click("dlgCfg", "chkWriteIsPlayCursor");
    manager->Do({{"cmd", "click"}, {"window", "dlgCfg"}, {"control", "btnOk"}});
    json refused = manager->WaitForBox();
    EXPECT_EQ(refused["caption"], settings::kRefusedCaption);
    EXPECT_EQ(refused["text"], settings::kRefusedText);
    manager->Answer("ok");
    manager->Do({{"cmd", "idle"}});
    EXPECT_TRUE(manager->Window("dlgCfg")["visible"]);
    ASSERT_EQ(Zorvctl({"card", "set", "reconfigurable=1"}), 0);
    Click("dlgCfg", "btnOk");
    EXPECT_TRUE(manager->Window("dlgCfg").is_null());
    EXPECT_FALSE(Control("MixControlWnd", "chkSettings")["checked"]);
    EXPECT_TRUE(Control("MixControlWnd", "chkAnalogInputs")["enabled"]);
    EXPECT_EQ(Card()["card"][0]["config_fields"]["WriteIsPlayCursor"], -1);
}

} // namespace
