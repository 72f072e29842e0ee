// The analog inputs window's own controls and their driver traffic: the reads when it shows, faders
// and their links, mutes, monitoring choices, and the failures of the driver.
#include <gtest/gtest.h>

#include "platform/vcl/screen.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "tests/mixer/mixer_fixture.h"
#include "tests/vcl/input.h"

namespace mixertest {
namespace {

using shelltest::StoredNames;

// The control of class T whose parent holds card (its Tag) and that pred accepts, in component order.
template <class T, class Pred> T* StripControl(vcl::TForm* window, int card, Pred pred) {
    // Takes the first match and gives null when there is none, so callers that use the result
    // directly rely on the strip being there.
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<T*>(window->Components(i));
            control && control->Parent() && control->Parent()->Tag() == card && pred(control))
            return control;
    return nullptr;
}

// Two tags work together: the parent's gives the card, the button's own the channel, 0 for left
// and 1 for right.
vcl::TSpeedButton* MuteButton(vcl::TForm* window, int card, int channel) {
    return StripControl<vcl::TSpeedButton>(window, card, [channel](auto* b) { return b->Tag() == channel; });
}

// The caption must match exactly, with its leading space and ampersand, because both are part of
// the text.
vcl::TRadioButton* Radio(vcl::TForm* window, int card, const std::string& caption) {
    return StripControl<vcl::TRadioButton>(window, card, [&](auto* r) { return r->Caption() == caption; });
}

// The numbers run on across the cards, two to each: 2 and 3 are the left and right fader of the
// second card.
controls::TSlider* Fader(vcl::TForm* window, int number) {
    return dynamic_cast<controls::TSlider*>(window->FindComponent("Slider" + std::to_string(number)));
}

class TwoCardInputs : public MixerFixture {};

// Settings count cards from 1, messages from 0. In each word the low half is left and the high
// half right, so 0x60004000 puts the left fader at 0x40 and the right one at 0x60.
TEST_F(TwoCardInputs, ShowReadsMutesMonitoringAndFadersPerCardThenStartsMetering) {
    machine.Set("1.volume.analog_in", "0x60004000");
    machine.Set("1.routing.analog_in", "0");
    machine.Set("2.mute.analog_in", "0xFFFF0000");
    machine.Set("2.routing.analog_in", "0x11020144");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    std::vector<std::string> sent;
    for (const auto& msg : Messages())
        sent.push_back(msg.msg + "/" + std::to_string(msg.card));
    // Each kind of read goes through all cards before the next starts, and metering comes last.
    // Card 0 sends one 0x4035 because its zero word checks a single radio button; card 1 has both
    // a destination and a monitoring choice to check and sends two.
    EXPECT_EQ(sent, (std::vector<std::string>{"0x4042/0", "0x4042/1", "0x4034/0", "0x4034/1",
                                              // radio buttons checked from the words send them back
                                              "0x4035/0", "0x4035/1", "0x4035/1", "0x4032/0", "0x4032/0",
                                              "0x4032/1", "0x4032/1", "0x4038/0", "0x4038/1"}));
    auto opened = Opened();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(HandlesOf("0x4032"), opened) << "each fader reads on its own channel's handle";
    // Each card has two handles, one per channel; what concerns the whole card goes through the
    // first, at index 0 or 2.
    EXPECT_EQ(HandlesOf("0x4042"), (std::vector<int>{opened[0], opened[2]}));
    EXPECT_EQ(HandlesOf("0x4034"), (std::vector<int>{opened[0], opened[2]}));
    EXPECT_EQ(window->Slider0->Position(), 0x40);
    EXPECT_EQ(window->Slider1->Position(), 0x60);
    EXPECT_FALSE(MuteButton(window, 0, 0)->Down());
    EXPECT_FALSE(MuteButton(window, 0, 1)->Down());
    EXPECT_FALSE(MuteButton(window, 1, 0)->Down());
    EXPECT_TRUE(MuteButton(window, 1, 1)->Down());
    EXPECT_TRUE(window->btnNever->Checked()) << "a zero word checks no destination and never";
    EXPECT_FALSE(window->btnAnaMon->Checked());
    EXPECT_TRUE(Radio(window, 1, " &Analog Ausgang")->Checked());
    EXPECT_TRUE(Radio(window, 1, "bei &Punch Aufnahmen")->Checked());
    EXPECT_EQ(Messages("0x4035")[0].p1, Hex(0));
    // Index 2 is the last 0x4035 of the opening. Checking the buttons must not alter the word they
    // were read from.
    EXPECT_EQ(Messages("0x4035")[2].p1, Hex(0x11020144)) << "sent back unchanged";
}

struct FaderRead {
    unsigned word;
    int position;
};

class FaderReads : public MixerFixture, public ::testing::WithParamInterface<FaderRead> {};

TEST_P(FaderReads, TakeThePositionFromTheHighByteWithinTheFadersRange) {
    unsigned word = GetParam().word;
    // The same word goes into both halves, so both faders must show the same position: 0x6280
    // becomes 0x62806280.
    machine.Set("1.volume.analog_in", Hex(word << 16 | word));
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Slider0->Position(), GetParam().position);
    EXPECT_EQ(window->Slider1->Position(), GetParam().position);
}

// The low byte is dropped and the rest held within 31 to 164: 0x10 is 16 and rises to 31, 0xA4 is
// exactly 164, 0x62 passes unchanged, and 0xFF is 255 and falls to 164.
INSTANTIATE_TEST_SUITE_P(Words, FaderReads,
                         ::testing::Values(FaderRead{0x1000, 31}, FaderRead{0xA4FF, 164},
                                           FaderRead{0x6280, 0x62}, FaderRead{0xFF00, 164}));

// The stored word would give 96 on both faders. Since the read fails they stay at 31, the bottom
// of the range, and the window still opens.
TEST_F(TwoCardInputs, FailedFaderReadLeavesThatFaderWhereItWas) {
    machine.Set("1.volume.analog_in", "0x60006000");
    machine.Set("1.fail.0x4032", "1");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Slider0->Position(), 31);
    EXPECT_EQ(window->Slider1->Position(), 31);
}

// Fader 3 is the right one of the second card and pulls its left partner along, yet only one
// message may go out. 100 * 256 is 0x6400, and the factor 0x10001 copies it into both halves:
// 0x64006400. It travels on the handle of the fader that was moved, not of the one that followed.
TEST_F(TwoCardInputs, MovingALinkedFaderSendsOnePairWithEqualWordsOnItsOwnHandle) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    auto opened = Opened();
    machine.ClearTrace();
    Fader(window, 3)->SetPosition(100);
    EXPECT_EQ(Fader(window, 2)->Position(), 100);
    EXPECT_EQ(Messages("0x4033"), (std::vector<Msg>{{"0x4033", 1, Hex(100 * 256 * 0x10001)}}));
    EXPECT_EQ(HandlesOf("0x4033"), (std::vector<int>{opened[3]}));
}

// Both faders start at 31, from 0x1F00. After unlinking, moving the left one to 164 sends
// 0x1F00A400 and the right one to 40 sends 0x2800A400: each message carries the partner's current
// position as well.
TEST_F(TwoCardInputs, UnlinkedFadersMoveAloneLeftInTheLowWord) {
    machine.Set("1.volume.analog_in", "0x1F001F00");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    auto opened = Opened();
    vcltest::Click(*window->chkLink12);
    ProcessMessages();
    machine.ClearTrace();
    window->Slider0->SetPosition(164);
    EXPECT_EQ(window->Slider1->Position(), 31);
    window->Slider1->SetPosition(40);
    EXPECT_EQ(Messages("0x4033"), (std::vector<Msg>{{"0x4033", 0, Hex(31 * 256 << 16 | 164 * 256)},
                                                    {"0x4033", 0, Hex(40 * 256 << 16 | 164 * 256)}}));
    EXPECT_EQ(HandlesOf("0x4033"), (std::vector<int>{opened[0], opened[1]}));
}

TEST_F(TwoCardInputs, LinkingMovesTheRightFaderToTheLeftOneAndSendsThePair) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    // The link is on when the window opens, so this click releases it and lets the two faders be
    // set apart.
    vcltest::Click(*window->chkLink12);
    window->Slider0->SetPosition(120);
    window->Slider1->SetPosition(50);
    machine.ClearTrace();
    vcltest::Click(*window->chkLink12);
    ProcessMessages();
    EXPECT_EQ(window->Slider1->Position(), 120);
    auto sent = Messages("0x4033");
    // The number of messages is left open; what counts is that none of them carries unequal
    // halves. 120 * 256 is 0x7800, so each is 0x78007800.
    ASSERT_FALSE(sent.empty());
    for (const auto& msg : sent)
        EXPECT_EQ(msg.p1, Hex(120 * 256 * 0x10001));
    // Unlinking moves nothing and sends nothing.
    machine.ClearTrace();
    vcltest::Click(*window->chkLink12);
    EXPECT_TRUE(Messages().empty());
}

// A muted channel is 0xFFFF in its half. Right on card 1 gives 0xFFFF0000, left on card 0 gives
// 0x0000FFFF, and the second click on card 1 gives 0 again. The right channel's button also uses
// the card's first handle, unlike a fader.
TEST_F(TwoCardInputs, MuteButtonsSendTheCardsPairOnItsFirstHandle) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    ShowAllStrips(window);
    auto opened = Opened();
    machine.ClearTrace();
    vcltest::Click(*MuteButton(window, 1, 1));
    EXPECT_TRUE(MuteButton(window, 1, 1)->Down());
    vcltest::Click(*window->btnMuteOut1);
    vcltest::Click(*MuteButton(window, 1, 1));
    EXPECT_EQ(Messages("0x4043"),
              (std::vector<Msg>{
                  {"0x4043", 1, Hex(0xFFFF0000)}, {"0x4043", 0, Hex(0x0000FFFF)}, {"0x4043", 1, Hex(0)}}));
    EXPECT_EQ(HandlesOf("0x4043"), (std::vector<int>{opened[2], opened[0], opened[2]}));
}

class FourCardInputs : public MixerFixture {
protected:
    FourCardInputs() : MixerFixture(4) {}
};

// Each group owns one byte and must keep the rest of the word. From 0xAB0001CD the punch choice
// sets the third byte from the right to 02, then the digital output sets the second to 02, giving
// 0xAB0202CD; AB and CD survive. The second click builds on the result of the first.
TEST_F(FourCardInputs, MonitoringChoicesChangeTheirByteOfTheCardsWordAsLastRead) {
    machine.Set("1.routing.analog_in", "0");
    machine.Set("3.routing.analog_in", "0xAB0001CD");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    ShowAllStrips(window);
    auto opened = Opened();
    machine.ClearTrace();
    vcltest::Click(*Radio(window, 2, "bei &Punch Aufnahmen"));
    vcltest::Click(*Radio(window, 2, " &Digital Ausgang"));
    vcltest::Click(*Radio(window, 0, "bei Au&fnahmen"));
    EXPECT_EQ(Messages("0x4035"), (std::vector<Msg>{{"0x4035", 2, Hex(0xAB0201CD)},
                                                    {"0x4035", 2, Hex(0xAB0202CD)},
                                                    {"0x4035", 0, Hex(0x00010000)}}));
    // Card index 2 starts at handle 4, with two handles for each card before it.
    EXPECT_EQ(HandlesOf("0x4035")[0], opened[4]);
    EXPECT_EQ(machine.State().card[2].routing[0], 0xAB0202CDu);
}

TEST_F(TwoCardInputs, FailedMuteReadShowsTheWindowWithoutSettingsMetersMenuOrLimits) {
    // Loading this would uncheck the box, so a checked box later proves that no settings were
    // applied.
    shelltest::StoreValue("frmAnalogInp", "chkRouting", "0");
    machine.Set("2.fail.0x4042", "5");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Visible());
    EXPECT_FALSE(window->Ready);
    EXPECT_TRUE(window->chkRouting->Checked()) << "no settings loaded";
    EXPECT_FALSE(window->Engine.MetersRunning);
    EXPECT_TRUE(Messages("0x4038").empty());
    EXPECT_TRUE(Messages("0x4032").empty());
    // The Info entry closes the set that is added to the system menu, so its absence shows that
    // the menu was not built.
    for (const auto& entry : win::MenuEntries(win::GetSystemMenu(window->Handle(), win::FALSE)))
        EXPECT_NE(entry.text, " Info...");
    win::MINMAXINFO info{};
    // Arbitrary values that must come back untouched: a window that is not ready sets no size
    // limits.
    info.ptMaxTrackSize = {1234, 5678};
    win::SendMessageA(window->Handle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 1234);
    EXPECT_TRUE(win::MessageBoxHistory().empty());

    // Closing it keeps what the user stored.
    window->Close();
    // The window is released while messages are processed, so from here on the global reference is
    // checked instead of the local pointer.
    ProcessMessages();
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    EXPECT_EQ(shelltest::StoredValue("chkRouting", "frmAnalogInp"), "0");
    // The one name planted at the start: closing a window that never became ready writes nothing,
    // so default states cannot replace the user's choices.
    EXPECT_EQ(StoredNames("frmAnalogInp"), (std::vector<std::string>{"chkRouting"}));
}

TEST_F(TwoCardInputs, FailedControlOpenClearsTheBoxSilentlyAndReleasesWhatItTook) {
    // The first card opens normally, so there is something to give back when the second one fails.
    machine.Set("2.fail_open.analog_in", "4");
    shell::MixControlWnd->Show();
    OpenAnalogInputs();
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    EXPECT_FALSE(shell::MixControlWnd->chkAnalogInputs->Checked());
    EXPECT_TRUE(win::MessageBoxHistory().empty());
    EXPECT_EQ(Opened().size(), 2u) << "card 1's two channels";
    // What was opened is closed again, in the same order.
    EXPECT_EQ(Closed(), Opened());
    EXPECT_TRUE(StoredNames("frmAnalogInp").empty());
    for (int i = 0; i < vcl::Screen->FormCount(); ++i)
        EXPECT_FALSE(dynamic_cast<mixer::TfrmAnalogInp*>(vcl::Screen->Forms(i))) << "no window left";
    // No closing notice is pending for the control window.
    ProcessMessages();
    // Checked again after the messages have run, because a late notice could still change the box.
    EXPECT_FALSE(shell::MixControlWnd->chkAnalogInputs->Checked());
}

} // namespace
} // namespace mixertest
