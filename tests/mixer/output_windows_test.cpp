// The analog and digital outputs windows: the switch between playback sources with its exact driver
// traffic, refused switches, the once-a-second refresh that follows choices made elsewhere and gates
// the choices the driver may block, meters by source, faders, mutes, formats and size limits.
#include <gtest/gtest.h>

#include "driverlink/discovery.h"
#include "driverlink/messages.h"
#include "platform/win/device_change.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "shell/main_form.h"
#include "tests/mixer/output_windows_fixture.h"

namespace mixertest {
namespace {

using mixer::TfrmAnalogOut;
using mixer::TfrmDigOut;
using mixer::TPlaybackWindow;
using CallList = std::vector<std::string>;

class OutputWindows : public OutputWindowsFixture {
protected:
    // The window of the kind, opened.
    TPlaybackWindow* Open(bool analog) {
        // The two branches return pointers to different classes; casting one to the shared base
        // lets the other convert to it.
        return analog ? static_cast<TPlaybackWindow*>(OpenAnalogOutputs()) : OpenDigitalOutputs();
    }
    // A button that was not found counts as unchecked, and below as disabled, instead of crashing
    // the test.
    static bool Checked(vcl::TRadioButton* radio) { return radio && radio->Checked(); }
    static bool Enabled(vcl::TRadioButton* radio) { return radio && radio->Enabled(); }
};

// A switch of card 1 from the program to an input while the meters run, in each window's order: the
// analog outputs window stops and closes first, the digital one asks the driver first. Bytes 1 to 3 go
// back as read.
struct SwitchCase {
    bool analog;
    // The Tag of the clicked button, which is also the low byte of the routing word that the
    // switch sends.
    int source;
    CallList calls;
    // The setting that feeds the new source's levels; the meters can show them only if they read
    // the device just opened.
    const char* signal;
};

class SourceSwitch : public OutputWindows, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SourceSwitch, SendsItsCallsInOrderAndTheMetersFollowTheNewSource) {
    const SwitchCase& c = GetParam();
    // The low byte 00 makes the program the current source. A switch to source 2 must change that
    // byte alone, giving 0x00445502. The word is set before the window opens, so that the window
    // starts from it.
    machine.Set(c.analog ? "1.routing.analog_out" : "1.routing.digital_out", "0x00445500");
    machine.Set(c.signal, "1000,2000");
    TPlaybackWindow* window = Open(c.analog);
    ASSERT_TRUE(window);
    ASSERT_TRUE(Checked(Choice(window, 0, 0)));
    // Drops the calls made while opening, so that the exact list below holds the switch alone.
    ClearTrace();

    Click(Choice(window, 0, c.source));
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(window->Source(0), c.source);
    // The timer is paused during a switch, so a switch that ends well has to leave it running
    // again.
    EXPECT_TRUE(window->SecTimer->Enabled());

    // Gives the meters time to read their levels: the pair 1000,2000 lands in the first card's two
    // meters, left then right.
    Advance(100);
    EXPECT_EQ(window->Meters[0]->Level(), 1000);
    EXPECT_EQ(window->Meters[1]->Level(), 2000);
}

// The program's own source has one meter to stop, while any other source is opened and started
// twice, one handle per channel. Source 1 is the other output: the analog outputs window therefore
// opens "out digital" in the last case, where inputs open on the "in" side.
INSTANTIATE_TEST_SUITE_P(
    Windows, SourceSwitch,
    ::testing::Values(
        SwitchCase{true,
                   2,
                   {"WODM_STOPMETER out analog 0 0x00000000", "WODM_SETROUTING out analog 0 0x00445502",
                    "open in analog 0", "open in analog 0", "WIDM_STARTMETER in analog 0 0x00000000",
                    "WIDM_STARTMETER in analog 0 0x00000000"},
                   "1.signal.analog_in"},
        SwitchCase{false,
                   3,
                   {"WODM_SETROUTING out digital 0 0x00445503", "WODM_STOPMETER out digital 0 0x00000000",
                    "open in digital 0", "open in digital 0", "WIDM_STARTMETER in digital 0 0x00000000",
                    "WIDM_STARTMETER in digital 0 0x00000000"},
                   "1.signal.digital_in"},
        SwitchCase{true,
                   1,
                   {"WODM_STOPMETER out analog 0 0x00000000", "WODM_SETROUTING out analog 0 0x00445501",
                    "open out digital 0", "open out digital 0", "WODM_STARTMETER out digital 0 0x00000000",
                    "WODM_STARTMETER out digital 0 0x00000000"},
                   "1.signal.digital_out"}));

// Source 1 of the digital window is the analog output, so both handles were opened as "out analog"
// and have to be stopped and closed there. Both stops come before the first close, and the
// window's own meter starts last. A handle of 0 means that none is open.
TEST_F(OutputWindows, SwitchingBackClosesTheSourceHandlesOnTheirSide) {
    TfrmDigOut* window = OpenDigitalOutputs();
    Click(Choice(window, 0, 1));
    ClearTrace();
    Click(Choice(window, 0, 0));
    EXPECT_EQ(Calls(),
              (CallList{"WODM_SETROUTING out digital 0 0x00000000", "WODM_STOPMETER out analog 0 0x00000000",
                        "WODM_STOPMETER out analog 0 0x00000000", "close out analog 0", "close out analog 0",
                        "WODM_STARTMETER out digital 0 0x00000000"}));
    EXPECT_EQ(window->SourceHandles[0], 0u);
    EXPECT_EQ(window->SourceHandles[1], 0u);
}

TEST_F(OutputWindows, RefusedAnalogSwitchTellsWhyThenRunsThePreviousSourceAgain) {
    // At 1 the driver refuses one switch, so the fallback to the previous source succeeds and a
    // single box appears.
    machine.Set("1.refuse_routing.analog_out", "1");
    TfrmAnalogOut* window = OpenAnalogOutputs();
    ClearTrace();
    Click(window->btnAnaInp);
    EXPECT_EQ(Boxes(), (std::vector<shelltest::Box>{{mixer::kRouteRefusedCaption, mixer::kRouteRefusedText,
                                                     win::MB_OK | win::MB_ICONERROR}}));
    // Two runs of the analog order: stop and route with 2, refused, then stop and route with 0,
    // accepted. Only the accepted run gets as far as starting the meter.
    EXPECT_EQ(Calls(),
              (CallList{"WODM_STOPMETER out analog 0 0x00000000", "WODM_SETROUTING out analog 0 0x00000002",
                        "WODM_STOPMETER out analog 0 0x00000000", "WODM_SETROUTING out analog 0 0x00000000",
                        "WODM_STARTMETER out analog 0 0x00000000"}));
    EXPECT_TRUE(window->btnProgram->Checked());
    EXPECT_FALSE(window->btnAnaInp->Checked());
    EXPECT_EQ(window->LastChoice[0], window->btnProgram) << "the refused choice is no fallback";
    EXPECT_EQ(window->Source(0), 0);
    EXPECT_TRUE(window->SecTimer->Enabled());
}

TEST_F(OutputWindows, RefusedDigitalSwitchFallsBackSilentlyWithThePreviousWord) {
    machine.Set("1.refuse_routing.digital_out", "1");
    TfrmDigOut* window = OpenDigitalOutputs();
    ClearTrace();
    Click(window->btnDigInp);
    EXPECT_TRUE(Boxes().empty());
    // The digital window asks before it stops anything, so the refused word 3 leaves the meter
    // untouched; the stop and start belong to the fallback with word 0.
    EXPECT_EQ(
        Calls(),
        (CallList{"WODM_SETROUTING out digital 0 0x00000003", "WODM_SETROUTING out digital 0 0x00000000",
                  "WODM_STOPMETER out digital 0 0x00000000", "WODM_STARTMETER out digital 0 0x00000000"}));
    EXPECT_TRUE(window->btnProgram->Checked());
    EXPECT_FALSE(window->btnDigInp->Checked());
    EXPECT_EQ(window->Source(0), 0);
    EXPECT_TRUE(window->SecTimer->Enabled());
}

// Another program's choice on card 2 shows within a second, and the meters follow it.
struct FollowCase {
    bool analog;
    // The setting changed behind the window's back. It starts with "2.", which is card index 1 in
    // the window and in the trace.
    const char* routing;
    int source;
    // Calls that must be among those of the refresh, in any order.
    CallList opened;
    const char* signal;
};

class FollowsElsewhere : public OutputWindows, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowsElsewhere, WithinASecond) {
    const FollowCase& c = GetParam();
    machine.Set(c.signal, "3000,4000");
    OpenAnalogOutputs();
    OpenDigitalOutputs();
    TPlaybackWindow* window = c.analog ? static_cast<TPlaybackWindow*>(AnalogOutputs()) : DigitalOutputs();
    machine.Set(c.routing, std::to_string(c.source));
    // One millisecond short of the refresh: the old choice must still show, which proves that the
    // timer brings the change and not the setting itself.
    Advance(999);
    EXPECT_FALSE(Checked(Choice(window, 1, c.source)));
    ClearTrace();
    Advance(1);
    EXPECT_TRUE(Checked(Choice(window, 1, c.source)));
    EXPECT_EQ(window->Source(1), c.source);
    CallList calls = Calls();
    // Looks for the calls instead of comparing whole lists, because both windows are open and the
    // trace may hold other traffic of the same tick.
    for (const std::string& call : c.opened)
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    Advance(100);
    // Each card has two meters in a row, so card index 1 owns meters 2 and 3.
    EXPECT_EQ(window->Meters[2]->Level(), 3000);
    EXPECT_EQ(window->Meters[3]->Level(), 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FollowsElsewhere,
    ::testing::Values(FollowCase{true,
                                 "2.routing.analog_out",
                                 3,
                                 {"open in digital 1", "WIDM_STARTMETER in digital 1 0x00000000"},
                                 "2.signal.digital_in"},
                      FollowCase{false,
                                 "2.routing.digital_out",
                                 1,
                                 {"open out analog 1", "WODM_STARTMETER out analog 1 0x00000000"},
                                 "2.signal.analog_out"}));

// The two choices that the other output can take away are disabled within a second once it has.
struct GateCase {
    bool analog;
    const char* partnerRouting;
    const char* value;
    // Sources that must become disabled on card 1; those in free must stay enabled there.
    std::array<int, 2> gated;
    std::array<int, 2> free;
};

class GatedChoices : public OutputWindows, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GatedChoices, AreDisabledWithinASecondOnThatCardOnly) {
    const GateCase& c = GetParam();
    TPlaybackWindow* window = Open(c.analog);
    // Checked before the change, so that the disabling seen later can only come from the partner's
    // new routing.
    for (int source : c.gated)
        ASSERT_TRUE(Enabled(Choice(window, 0, source)));
    machine.Set(c.partnerRouting, c.value);
    Advance(1000);
    for (int source : c.gated) {
        EXPECT_FALSE(Enabled(Choice(window, 0, source))) << source;
        // The partner changed on card 1 alone, so the same sources of card 2 must not be touched.
        EXPECT_TRUE(Enabled(Choice(window, 1, source))) << source;
    }
    for (int source : c.free)
        EXPECT_TRUE(Enabled(Choice(window, 0, source))) << source;
}

// In both cases the partner takes the input of this window's own kind: the digital output goes to
// analog input 2, which costs the analog window the other output (1) and the digital input (3).
// The digital window loses 1 and 2 in the same way when the analog output takes 3.
INSTANTIATE_TEST_SUITE_P(Windows, GatedChoices,
                         ::testing::Values(GateCase{true, "1.routing.digital_out", "2", {1, 3}, {0, 2}},
                                           GateCase{false, "1.routing.analog_out", "3", {1, 2}, {0, 3}}));

// With a use count of 2 the gated choices stay enabled only while the window itself meters the shared
// source (its own two handles are those users).
struct UseCountCase {
    bool analog;
    const char* useCount;
    // The input of the window's own kind: 2 for the analog window, 3 for the digital one.
    int sharedSource;
    std::array<int, 2> gated;
};

class UseCount : public OutputWindows, public ::testing::WithParamInterface<UseCountCase> {};

TEST_P(UseCount, OfTwoKeepsTheGatedChoicesOnlyWhileMeteringTheSharedSource) {
    const UseCountCase& c = GetParam();
    machine.Set(c.useCount, "2");
    TPlaybackWindow* window = Open(c.analog);
    // True only if both choices are enabled. The disabled state is checked button by button
    // instead, since the negation of this would already hold with one of them disabled.
    auto gatedEnabled = [&] {
        return Enabled(Choice(window, 0, c.gated[0])) && Enabled(Choice(window, 0, c.gated[1]));
    };
    // No time has to pass here: the count was set before opening, and the window meters the
    // program, not the shared source.
    EXPECT_FALSE(Enabled(Choice(window, 0, c.gated[0])));
    EXPECT_FALSE(Enabled(Choice(window, 0, c.gated[1])));
    Click(Choice(window, 0, c.sharedSource));
    Advance(1000);
    EXPECT_TRUE(gatedEnabled());
    auto* peakMeter = c.analog ? static_cast<vcl::TCheckBox*>(AnalogOutputs()->chkPeakMeter)
                               : static_cast<vcl::TCheckBox*>(DigitalOutputs()->chkPeakMeter);
    // Unticking the peak meter stops the metering while the source stays selected, so the use
    // count of 2 is no longer explained by the window itself and the next refresh disables both
    // choices.
    Click(peakMeter);
    ASSERT_FALSE(window->Engine.MetersRunning);
    Advance(1000);
    EXPECT_FALSE(Enabled(Choice(window, 0, c.gated[0])));
    EXPECT_FALSE(Enabled(Choice(window, 0, c.gated[1])));
}

INSTANTIATE_TEST_SUITE_P(Windows, UseCount,
                         ::testing::Values(UseCountCase{true, "1.use_count.analog_out", 2, {1, 3}},
                                           UseCountCase{false, "1.use_count.digital_out", 3, {1, 2}}));

TEST_F(OutputWindows, FormatIsReadPerCardAndEachButtonSendsItsValue) {
    // Card 2 starts at format 0 while card 1 keeps the machine's 1, so a window that read one card
    // for both strips would fail.
    machine.Set("2.format", "0");
    TfrmDigOut* window = OpenDigitalOutputs();
    window->SetWidth(148 * 2 + 8); // both strips in view
    EXPECT_TRUE(Checked(Format(window, 0, 1)));
    EXPECT_TRUE(Checked(Format(window, 1, 0)));
    EXPECT_FALSE(Checked(Format(window, 1, 1)));
    ClearTrace();
    // Format 1 goes first because card 2 is at 0: in this order each click picks a button that is
    // not yet checked.
    Click(Format(window, 1, 1));
    Click(Format(window, 1, 0));
    EXPECT_EQ(Calls(), (CallList{"WODM_SETDIGFORMAT out digital 1 0x00000001",
                                 "WODM_SETDIGFORMAT out digital 1 0x00000000"}));
}

// A position is the word divided by 512, with 4 as the lowest: 2047 would give 3 and is raised to
// 4, 2048 gives 4, 2560 gives 5, and both 65024 and 0xFFFF give 127.
TEST_F(OutputWindows, FaderReadGivesTheLowestPositionBelowFourStepsAndShiftsOtherWords) {
    const std::tuple<win::WORD, win::WORD, int, int> cases[] = {
        {0, 2047, 4, 4},
        {2048, 2560, 4, 5},
        {127 * 512, 0xFFFF, 127, 127},
    };
    for (const auto& [left, right, leftPosition, rightPosition] : cases) {
        SCOPED_TRACE(std::to_string(left) + "," + std::to_string(right));
        machine.Set("1.volume.analog_out", Hex(driverlink::PackPair(left, right)));
        TfrmAnalogOut* window = OpenAnalogOutputs();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Slider0->Position(), leftPosition);
        EXPECT_EQ(window->Slider1->Position(), rightPosition);
        // The second click on the box closes the window. Each case needs a newly opened one to
        // read its volume, and a window left open would be closed by the next opening click.
        ClickBox(shell::MixControlWnd->chkAnalogOutputs);
        ASSERT_FALSE(AnalogOutputs());
    }
}

TEST_F(OutputWindows, LinkedFaderSendsOnePairOfEqualWordsAndAMuteItsChannel) {
    TfrmAnalogOut* window = OpenAnalogOutputs();
    ClearTrace();
    // Position 100 is 100 * 512 = 0xC800, sent in both words although only the second fader moved.
    // The second mute button sets the high word alone.
    window->Slider1->SetPosition(100);
    Click(window->btnMuteOut2);
    EXPECT_EQ(Calls(),
              (CallList{"WODM_SETVOLUME out analog 0 0xC800C800", "WODM_SETMUTE out analog 0 0xFFFF0000"}));
}

// Each window's switch refreshes the other, whose own switch refreshes the first again: a choice made
// elsewhere for both outputs at once is followed by one switch each.
TEST_F(OutputWindows, BothWindowsFollowAChangeOfBothOutputsWithOneSwitchEach) {
    TfrmAnalogOut* analog = OpenAnalogOutputs();
    TfrmDigOut* digital = OpenDigitalOutputs();
    // Both settings change before the clock moves, so one tick has to deal with the two of them.
    machine.Set("1.routing.analog_out", "3");
    machine.Set("1.routing.digital_out", "1");
    ClearTrace();
    Advance(1000);
    EXPECT_EQ(Count("WODM_SETROUTING", "out", "analog"), 1);
    EXPECT_EQ(Count("WODM_SETROUTING", "out", "digital"), 1);
    EXPECT_EQ(analog->Source(0), 3);
    EXPECT_EQ(digital->Source(0), 1);
    for (TPlaybackWindow* window :
         {static_cast<TPlaybackWindow*>(analog), static_cast<TPlaybackWindow*>(digital)}) {
        // The refreshes nest, so the busy flag of each window has to be released and its timer
        // running again after the innermost one returns.
        EXPECT_FALSE(window->RefreshBusy);
        EXPECT_TRUE(window->SecTimer->Enabled());
    }
}

// A refresh follows a source that the driver then refuses to take again: the box tells why, the
// fallback is refused too and tells so once more, and the window ends on its previous choice.
TEST_F(OutputWindows, RefusedSwitchStartedByTheRefreshFallsBackToThePreviousChoice) {
    TfrmAnalogOut* window = OpenAnalogOutputs();
    // Set after opening, and to 2, so that the switch made by the refresh and its fallback are
    // both refused, with one box each.
    machine.Set("1.refuse_routing.analog_out", "2");
    machine.Set("1.routing.analog_out", "2");
    Advance(1000);
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(window->btnProgram->Checked());
    EXPECT_FALSE(window->btnAnaInp->Checked());
    EXPECT_EQ(window->Source(0), 0);
    EXPECT_TRUE(window->SecTimer->Enabled());
}

// The program ends while the refusal box is open: the window goes with the control window, and
// nothing of it runs once the box returns.
struct EndCase {
    // Becomes the suffix of the test's name through the generator below, so it may hold only
    // letters and digits.
    const char* name;
    bool removal;
};

class EndDuringRefusalBox : public OutputWindows, public ::testing::WithParamInterface<EndCase> {
protected:
    // The observer captures locals of the test body by reference, so it has to be removed before
    // another test's box could call it.
    ~EndDuringRefusalBox() override { win::SetMessageBoxObserver({}); }
    // Built after the base fixture's constructor has run, so it takes the device node that the
    // first card has by then.
    win::DEV_BROADCAST_DEVNODE removal{sizeof(removal), win::DBT_DEVTYP_DEVNODE, 0,
                                       win::DWORD(driverlink::CardDevNodes[0])};
};

TEST_P(EndDuringRefusalBox, FreesTheWindowsAndRunsNothingOfThemAfterTheBox) {
    machine.Set("1.refuse_routing.analog_out", "1");
    shell::MixControlWnd->Show();
    TfrmAnalogOut* window = OpenAnalogOutputs();
    OpenDigitalOutputs();
    bool timerPausedUnderTheBox = false;
    // No answer is queued: the observer gives it, after it has ended the program.
    win::QueueMessageBoxAnswers({});
    win::SetMessageBoxObserver({[&](const win::MessageBoxInfo&) {
                                    // Has to be read before the message below is sent, because
                                    // ending the program frees the window that the pointer refers
                                    // to.
                                    timerPausedUnderTheBox = !window->SecTimer->Enabled();
                                    if (GetParam().removal)
                                        win::SendMessageA(shell::frmMain->Handle(), win::WM_DEVICECHANGE,
                                                          win::DBT_DEVICEQUERYREMOVE,
                                                          reinterpret_cast<win::LPARAM>(&removal));
                                    else
                                        win::SendMessageA(shell::frmMain->Handle(), win::WM_ENDSESSION, 1, 0);
                                    win::AnswerMessageBox(win::IDOK);
                                },
                                {}});
    // From here on the window pointer is dangling; the checks go through the shell's globals and
    // the trace instead.
    Click(window->btnAnaInp);
    EXPECT_TRUE(timerPausedUnderTheBox);
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_EQ(shell::AnalogOutputsWindow, nullptr);
    EXPECT_EQ(shell::DigitalOutputsWindow, nullptr);
    // Two routings at the show plus the refused one make 3; a fallback running after the box would
    // make it 4.
    EXPECT_EQ(Count("WODM_SETROUTING", "out", "analog"), 3)
        << "both cards' at the show, the refused one, no fallback";
}

INSTANTIATE_TEST_SUITE_P(Windows, EndDuringRefusalBox,
                         ::testing::Values(EndCase{"CardRemoval", true}, EndCase{"SessionEnd", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Widths for one and four cards: the window grows only to the width that shows every strip.
struct WidthCase {
    int cards;
    bool analog;
    // The smallest width the user can drag to; maximised is the larger of this and the width of
    // all strips, maxTrack the width of all strips.
    int minimum;
    int maximised;
    int maxTrack;
};

class Widths : public OutputWindowsFixture, public ::testing::WithParamInterface<WidthCase> {
protected:
    // The parameter is already set when the fixture is constructed, so the number of cards can
    // come from it.
    Widths() : OutputWindowsFixture(GetParam().cards) {}
};

TEST_P(Widths, FollowTheNumberOfCards) {
    const WidthCase& c = GetParam();
    vcl::TForm* window = c.analog ? static_cast<vcl::TForm*>(OpenAnalogOutputs()) : OpenDigitalOutputs();
    ASSERT_TRUE(window);
    // Zeroed first, so a size that the window does not fill in reads as 0 and fails the
    // comparison.
    win::MINMAXINFO info{};
    win::SendMessageA(window->Handle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, c.minimum);
    EXPECT_EQ(info.ptMaxSize.x, c.maximised);
    EXPECT_EQ(info.ptMaxTrackSize.x, c.maxTrack);
}

// The strips account for the widths: 180 per card plus 8 in the analog window (188 and 728), 148
// per card plus 8 in the digital one (156 and 600). With one analog card the strips need less than
// the minimum, so the maximised width is 193.
INSTANTIATE_TEST_SUITE_P(Windows, Widths,
                         ::testing::Values(WidthCase{1, true, 193, 193, 188},
                                           WidthCase{4, true, 193, 728, 728},
                                           WidthCase{1, false, 155, 156, 156},
                                           WidthCase{4, false, 155, 600, 600}));

} // namespace
} // namespace mixertest
