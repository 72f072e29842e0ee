// The analog inputs window in the real zorv795: opened from the control window, driven through the
// automation socket on the manual clock, its traffic read from the driver trace.
#include <gtest/gtest.h>

#include "tests/mixer/mixer_program.h"
#include "tests/shell/stored_value.h"
#include "tests/support/sound_file.h"

namespace {

using nlohmann::json;

class AnalogInputsWindow : public mixertest::MixerProgram {
protected:
    AnalogInputsWindow() {
        // Each setting is a left,right pair: card 1 gets 16384 on the left only, which Meter1 and
        // Meter2 show later.
        Open(2, {"1.signal.analog_in=16384,0", "2.signal.analog_in=0,32767"}, "chkAnalogInputs");
    }
};

TEST_F(AnalogInputsWindow, OpensMetersMutesAndClosesThroughTheControlWindow) {
    json window = manager->Window("frmAnalogInp");
    ASSERT_TRUE(window.is_object());
    EXPECT_TRUE(window["visible"]);
    EXPECT_EQ(window["caption"], "Analog Input");
    EXPECT_EQ(window["rect"][3], 444);
    EXPECT_TRUE(Control("MixControlWnd", "chkAnalogInputs")["checked"]);

    // The clock stands still until it is told to move, so the meters have no new level before this
    // step.
    manager->Do({{"cmd", "advance"}, {"ms", 100}});
    EXPECT_EQ(Control("frmAnalogInp", "Meter1")["level"], 16384);
    EXPECT_EQ(Control("frmAnalogInp", "Meter2")["level"], 0);

    Click("frmAnalogInp", "btnMuteOut2");
    EXPECT_TRUE(Control("frmAnalogInp", "btnMuteOut2")["down"]);
    // One word carries both channels, the right one in the high half: muting only output 2 gives
    // 0xFFFF0000.
    EXPECT_EQ(Sent("0x4043"), std::vector<std::string>{"0:0xFFFF0000"});

    Click("frmAnalogInp", "chkRouting");
    // Hiding the monitoring part takes its 121 pixels off the window, leaving 323.
    EXPECT_EQ(manager->Window("frmAnalogInp")["rect"][3], 444 - 121);

    manager->Do({{"cmd", "close"}, {"window", "frmAnalogInp"}});
    // The window is gone and its box cleared only after the pending messages have run.
    manager->Do({{"cmd", "idle"}});
    EXPECT_FALSE(manager->Window("frmAnalogInp").is_object());
    EXPECT_FALSE(Control("MixControlWnd", "chkAnalogInputs")["checked"]);
    EXPECT_EQ(Sent("0x4039").size(), 2u);
    EXPECT_EQ(shelltest::StoredValue("chkRouting", "frmAnalogInp"), "0");
}

// Closing the control window takes the inputs window with it but keeps the box's stored state, so
// the double click on the tray icon brings both back.
TEST_F(AnalogInputsWindow, ReopensWithTheControlWindowsStoredChoices) {
    manager->Do({{"cmd", "close"}, {"window", "MixControlWnd"}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_FALSE(manager->Window("frmAnalogInp").is_object());
    manager->Do({{"cmd", "tray_mouse"}, {"message", "dblclick"}});
    manager->Do({{"cmd", "idle"}});
    EXPECT_TRUE(manager->Window("frmAnalogInp")["visible"]);
    EXPECT_TRUE(Control("MixControlWnd", "chkAnalogInputs")["checked"]);
}

// zorvctl reads the file to accept the setting, the manager decodes it again for its meters.
using AnalogInputPlayingAFile = mixertest::MixerProgram;

TEST_F(AnalogInputPlayingAFile, MetersShowTheFilesLevel) {
    zorvtest::Sound steady;
    steady.background = 4321;
    auto file = machine.root() / "steady.flac";
    // Lossless at 16 bits, so the meters can be compared with the exact level.
    steady.format = zorvtest::SoundFormat::Flac16;
    zorvtest::WriteSound(file, steady);
    Open(1, {"1.signal.analog_in=file:" + file.string()}, "chkAnalogInputs");
    manager->Do({{"cmd", "advance"}, {"ms", 100}});
    EXPECT_EQ(Control("frmAnalogInp", "Meter1")["level"], 4321);
    EXPECT_EQ(Control("frmAnalogInp", "Meter2")["level"], 4321);
}

} // namespace
