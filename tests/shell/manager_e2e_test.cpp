// zorv795 as a person meets it: started headless on a machine made by zorvctl, its boxes answered, its
// tray icon and windows driven through the automation socket, the cards changed with zorvctl.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "driverlink/error_texts.h"
#include "tests/shell/stored_value.h"
#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"
#include "virtualcard/trace.h"

namespace {

using nlohmann::json;
using zorvtest::RunningProgram;
using zorvtest::Zorvctl;

// The text is the same whether the machine has no card or the helper program rundll.exe is gone,
// so two tests expect it.
const std::string kNoDriver = "Zorv 7 Treiber konnte nicht geöffnet werden.";

struct Box {
    std::string caption;
    std::string text;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& box, std::ostream* out) {
    *out << "{" << box.caption << ", " << box.text << "}";
}

// The box that the driver's text of a code makes, for a card number (0 = none).
Box DriverBox(int card, int code) {
    // The expected text comes from the driver's own functions, so the cases that use it check
    // which code is reported for which card, not the wording. The card number goes into the text
    // only for codes of the Card form; for the others it is dropped.
    driverlink::CodeMessage message = driverlink::MessageOfCode(code);
    std::string text = message.form == driverlink::TextForm::Card
                           ? driverlink::CardErrorText(card, message.text)
                           : std::string(message.text);
    return {message.title, text};
}

class Manager : public ::testing::Test {
protected:
    // Settings are "key=value" words such as "2.state=-30", all handed to a single zorvctl call.
    // An ASSERT that fails here leaves only this helper: the test is marked as failed but its next
    // lines still run.
    void MakeMachine(int cards, const std::vector<std::string>& settings = {}) {
        ASSERT_EQ(Zorvctl({"machine", "create", "--force", "--cards", std::to_string(cards)}), 0);
        if (settings.empty())
            return;
        std::vector<std::string> arguments = {"card", "set"};
        arguments.insert(arguments.end(), settings.begin(), settings.end());
        ASSERT_EQ(Zorvctl(arguments), 0);
    }

    // Starts the manager and answers its start-up boxes with OK, until it is in the tray or has ended.
    std::vector<Box> Start() {
        manager.emplace("zorv795");
        std::vector<Box> boxes;
        for (;;) {
            json box;
            bool inTray = false;
            // Each round waits for a box or for the tray icon, whichever comes first. When the
            // wait ends with neither, the boxes gathered so far are returned, and the test itself
            // finds out with WaitForExit or Running whether the manager has ended.
            if (!manager->WaitUntil([&] {
                    json open = manager->OpenBoxes();
                    box = open.empty() ? json() : open.back();
                    inTray = !TrayIcons().empty();
                    return !box.is_null() || inTray;
                }))
                return boxes;
            // A box goes before the icon: when both are there, the box is answered and the loop
            // goes round again. With one failed card, the first round records its box and a later
            // one finds only the icon, so one box is returned.
            if (box.is_null())
                return boxes;
            boxes.push_back({box["caption"], box["text"]});
            manager->Answer("ok");
        }
    }

    json TrayIcons() {
        // Start polls this while the manager may be coming up or ending, so an answer that is not
        // an object counts as no icons.
        json answer = manager->Ask({{"cmd", "tray"}});
        return answer.is_object() ? answer.value("tray", json::array()) : json::array();
    }
    void Tray(const std::string& mouse) {
        // The idle command after the input lets the manager work through what the input set off
        // before the test looks at the result; Click and Drag end in the same way.
        manager->Do({{"cmd", "tray_mouse"}, {"message", mouse}});
        manager->Do({{"cmd", "idle"}});
    }
    json ControlWindow() { return manager->Window("MixControlWnd"); }
    json Control(const std::string& window, const std::string& name) {
        json found = manager->Window(window);
        // The pointer leads into the local found, so the control is returned as a copy. A control
        // that is not there gives a null value.
        const json* control = RunningProgram::FindControl(found["controls"], name);
        return control ? *control : json();
    }
    void Click(const std::string& control) {
        manager->Do({{"cmd", "click"}, {"window", "MixControlWnd"}, {"control", control}});
        manager->Do({{"cmd", "idle"}});
    }
    // A left-button drag on the screen.
    void Drag(int x, int y, int toX, int toY) {
        manager->Do({{"cmd", "mouse"}, {"action", "down"}, {"x", x}, {"y", y}});
        manager->Do({{"cmd", "mouse"}, {"action", "move"}, {"x", toX}, {"y", toY}});
        manager->Do({{"cmd", "mouse"}, {"action", "up"}, {"x", toX}, {"y", toY}});
        manager->Do({{"cmd", "idle"}});
    }
    std::vector<json> ConfigCalls() {
        std::vector<json> calls;
        for (const json& line : Trace())
            if (line["op"] == "config")
                calls.push_back(line);
        return calls;
    }
    std::vector<json> Trace();

    // Declared before the manager, so it is destroyed after it: the program is gone before its
    // machine is taken away.
    zorvtest::TempMachine machine;
    // Empty until Start, because the machine and its card settings must be in place before the
    // program runs.
    std::optional<RunningProgram> manager;
};

std::vector<json> Manager::Trace() {
    std::vector<json> lines;
    // The trace is read from the machine's own files and not through the automation socket, so it
    // can still be examined after the manager has exited, as the removal test does. Each line is
    // one JSON object.
    std::istringstream in(virtualcard::Trace(machine.root()).Text());
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

TEST_F(Manager, StartsIntoTheTrayAndShowsTheControlWindowOnADoubleClickOnly) {
    MakeMachine(2);
    EXPECT_EQ(Start(), std::vector<Box>{});
    json icons = TrayIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]["tip"], "Einstellungen für Zorv 7");
    // The icon belongs to the control window, which therefore exists, still hidden, before anyone
    // opens it.
    EXPECT_EQ(icons[0]["hwnd"], ControlWindow()["hwnd"]);

    for (const char* mouse : {"click", "rclick"}) {
        Tray(mouse);
        EXPECT_FALSE(ControlWindow()["visible"]) << mouse;
    }
    Tray("dblclick");
    json window = ControlWindow();
    EXPECT_TRUE(window["visible"]);
    EXPECT_TRUE(window["active"]);
    EXPECT_EQ(window["caption"], "Zorv 7");
    // The order is left, top, width, height, as the stored values in the closing test show: Left
    // 320, Top 140, Width 167, Height 159.
    EXPECT_EQ(window["rect"], json({420, 240, 167, 159}));
    EXPECT_TRUE(manager->OpenBoxes().empty());
}

TEST_F(Manager, ControlWindowCannotBeResizedByItsBorder) {
    MakeMachine(1);
    Start();
    Tray("dblclick");
    // The right border, the bottom border, the top-left corner.
    Drag(420 + 165, 240 + 80, 420 + 300, 240 + 80);
    // The window covers x 420 to 586 and y 240 to 398, so the points 585 and 397 lie one pixel
    // inside its last column and row. The rectangle must come out unchanged, which rules out a
    // move as well as a new size.
    Drag(420 + 80, 240 + 157, 420 + 80, 240 + 300);
    Drag(421, 241, 300, 100);
    EXPECT_EQ(ControlWindow()["rect"], json({420, 240, 167, 159}));
}

TEST_F(Manager, StayOnTopHoldsAcrossDeactivationAndActivation) {
    MakeMachine(1);
    Start();
    Tray("dblclick");
    Click("chkStayOnTop");
    EXPECT_TRUE(ControlWindow()["topmost"]);
    // Switching away (a click on the empty desktop) and back (a click on the window's caption, where
    // no box takes it).
    manager->Do({{"cmd", "click"}, {"x", 5}, {"y", 5}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_FALSE(ControlWindow()["active"]);
    EXPECT_TRUE(ControlWindow()["topmost"]);
    // This point is 80 to the right and 10 below the window's corner at 420, 240.
    manager->Do({{"cmd", "click"}, {"x", 500}, {"y", 250}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_TRUE(ControlWindow()["active"]);
    EXPECT_TRUE(ControlWindow()["topmost"]);
    Click("chkStayOnTop");
    EXPECT_FALSE(ControlWindow()["topmost"]);
}

TEST_F(Manager, ClosingSavesTheWindowAndShowingItAgainRestoresIt) {
    MakeMachine(1);
    Start();
    Tray("dblclick");
    Click("chkStayOnTop");
    // The drag goes 100 left and 100 up, so the corner moves from 420, 240 to 320, 140 while the
    // size stays.
    Drag(450, 250, 350, 150); // by the caption
    EXPECT_EQ(ControlWindow()["rect"], json({320, 140, 167, 159}));

    manager->Do({{"cmd", "close"}, {"window", "MixControlWnd"}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_FALSE(ControlWindow()["visible"]);
    // Closing clears the box on the form although "1" is stored for it. The checked box after the
    // next double click must therefore come from the store and not from what was left on the form.
    EXPECT_FALSE(Control("MixControlWnd", "chkStayOnTop")["checked"]);
    const std::pair<const char*, const char*> stored[] = {
        {"chkAnalogInputs", "0"},  {"chkDigitalInputs", "0"},
        {"chkAnalogOutputs", "0"}, {"chkDigitalOutputs", "0"},
        {"chkStayOnTop", "1"},     {"Top", "140"},
        {"Left", "320"},           {"Width", "167"},
        {"Height", "159"},         {"Hints", "0"}};
    for (const auto& [name, value] : stored)
        EXPECT_EQ(shelltest::StoredValue(name), value) << name;

    Tray("dblclick");
    json window = ControlWindow();
    EXPECT_TRUE(window["visible"]);
    EXPECT_EQ(window["rect"], json({320, 140, 167, 159}));
    EXPECT_TRUE(window["topmost"]);
    EXPECT_TRUE(Control("MixControlWnd", "chkStayOnTop")["checked"]);
    EXPECT_TRUE(manager->Running());
}

TEST_F(Manager, EndsWithTheWindowsSessionOnly) {
    MakeMachine(1);
    Start();
    Tray("dblclick");
    json answers = manager->Do({{"cmd", "broadcast"}, {"message", "queryendsession"}})["answers"];
    ASSERT_FALSE(answers.empty());
    for (const json& answer : answers)
        EXPECT_EQ(answer["result"], 1);
    // A session end that was called off must change nothing: the window stays open and nothing has
    // been saved yet, so the value found after the real end was written by that end.
    manager->Do({{"cmd", "broadcast"}, {"message", "endsession"}, {"ending", false}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_TRUE(ControlWindow()["visible"]);
    EXPECT_EQ(shelltest::StoredValue("Left"), std::nullopt);

    // This broadcast ends the manager, so its answer is not looked at; the exit code and the saved
    // position tell the result.
    manager->Ask({{"cmd", "broadcast"}, {"message", "endsession"}, {"ending", true}});
    EXPECT_EQ(manager->WaitForExit(), 0);
    EXPECT_EQ(shelltest::StoredValue("Left"), "420");
}

TEST_F(Manager, RemovalOfACardTellsTheDriverAndEndsTheManager) {
    MakeMachine(2, {"1.devnode=4097", "2.devnode=8193"});
    Start();
    Tray("dblclick");
    // Drops the calls made during start-up, so that ConfigCalls below returns only what the
    // removal caused.
    ASSERT_EQ(Zorvctl({"trace", "--clear"}), 0);

    // Device node 12345 belongs to neither card (4097 and 8193). The main form must still agree to
    // the removal with 1, but the driver hears nothing and the window stays.
    json answers =
        manager->Do({{"cmd", "broadcast"}, {"message", "queryremove"}, {"devnode", 12345}})["answers"];
    json mainForm = manager->Window("frmMain");
    EXPECT_NE(std::find(answers.begin(), answers.end(), json({{"hwnd", mainForm["hwnd"]}, {"result", 1}})),
              answers.end());
    manager->Do({{"cmd", "idle"}});
    EXPECT_TRUE(ConfigCalls().empty());
    EXPECT_TRUE(ControlWindow()["visible"]);

    EXPECT_EQ(Zorvctl({"card", "remove", "2"}), 0);
    EXPECT_EQ(manager->WaitForExit(), 0);
    std::vector<json> calls = ConfigCalls();
    // An ASSERT, because the lines below index both calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["command"], "getconfig");
    EXPECT_EQ(calls[1]["command"], "setconfig");
    std::string sent = calls[1]["block"];
    EXPECT_EQ(sent.substr(0, 8), "FFFFFFFF"); // the first record's RemovalFlag
    // Past the flag's eight hex digits the block must go back exactly as getconfig delivered it,
    // so the removal alters no other setting.
    EXPECT_EQ(sent.substr(8), calls[0]["block"].get<std::string>().substr(8));
    EXPECT_EQ(shelltest::StoredValue("Left"), "420"); // the control window was closed
}

TEST_F(Manager, AboutBoxNamesProductVersionAndSystems) {
    MakeMachine(1);
    Start();
    EXPECT_EQ(manager->Window("AboutBox")["caption"], "Info");
    EXPECT_EQ(Control("AboutBox", "lbName")["caption"], "Zorv 7");
    EXPECT_EQ(Control("AboutBox", "lbVersion")["caption"], "Version 2.06");
    EXPECT_EQ(Control("AboutBox", "lbSys")["caption"], "für Windows(tm) 95/98/ME");
}

// One machine and what its start must show: the boxes in the order they appear, and whether the
// manager is still running afterwards.
struct StartCase {
    const char* name;
    int cards;
    std::vector<std::string> settings;
    std::vector<Box> boxes;
    bool runs;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.name;
}

class StartUp : public Manager, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, ReportsTheDriverStatesAndGoesOnOnlyWhenTheDriverIsUp) {
    MakeMachine(GetParam().cards, GetParam().settings);
    EXPECT_EQ(Start(), GetParam().boxes);
    if (GetParam().runs) {
        EXPECT_EQ(TrayIcons().size(), 1u);
        EXPECT_TRUE(manager->Running());
    } else {
        // Even when the driver's state stops the start, the manager ends in the ordinary way with
        // exit code 0.
        EXPECT_EQ(manager->WaitForExit(), 0);
    }
}

// An overall code below zero ends the start, while failed cards alone are reported and the manager
// goes on. Overall -18 names card 1 when that card has the same code, and no card when its state
// is 0. Overall -27 hides the cards' own codes, and -17 ends the manager without a box.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(
        StartCase{"AllUp", 4, {"overall=1", "1.state=1", "2.state=1", "3.state=1", "4.state=1"}, {}, true},
        StartCase{
            "SecondCardFailed",
            2,
            {"2.state=-30"},
            {{"Zorv 7 Initialisierungsfehler",
              "Die Hardware der Zorv 7 Karte #2 konnte nicht initialisiert werden. \r\nFpga konnte nicht "
              "initialisiert werden.\r\nKeine Audiofunktionen auf diesem Gerät verfügbar."}},
            true},
        StartCase{"OverallIsFirstCards", 2, {"overall=-18", "1.state=-18"}, {DriverBox(1, -18)}, false},
        StartCase{"OverallWithoutFirstCard", 2, {"overall=-18", "1.state=0"}, {DriverBox(0, -18)}, false},
        StartCase{"WrongKernelModule",
                  2,
                  {"overall=-27", "1.state=-30", "2.state=-31"},
                  {DriverBox(0, -27)},
                  false},
        StartCase{"KernelModuleNotLoaded", 2, {"overall=-17", "1.state=-30"}, {}, false},
        StartCase{"FourCardsFailed",
                  4,
                  {"1.state=-30", "2.state=-31", "3.state=-21", "4.state=-22"},
                  {DriverBox(1, -30), DriverBox(2, -31), DriverBox(3, -21), DriverBox(4, -22)},
                  true},
        StartCase{"CodeOutsideTheTable", 1, {"overall=-999", "1.state=-999"}, {DriverBox(1, -999)}, false},
        StartCase{"NoCard", 0, {}, {{"Fehler", kNoDriver}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Manager, FailingStateExchangeIsReportedNotSwallowed) {
    MakeMachine(1);
    // The machine has a card, so the box can only come from the missing program. It is the same
    // box as on a machine without cards.
    std::filesystem::remove(machine.windows() / "rundll.exe");
    EXPECT_EQ(Start(), (std::vector<Box>{{"Fehler", kNoDriver}}));
    EXPECT_EQ(manager->WaitForExit(), 0);
}

} // namespace
