// What the mixer windows share, seen through the analog inputs window: building one strip per card,
// the fixed height and size limits, sections, the system menu, the meter engine, the settings store
// and the life cycle.
#include <gtest/gtest.h>

#include "formutil/system_menu_ids.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "tests/mixer/mixer_fixture.h"

namespace mixertest {
namespace {

using shelltest::StoredNames;
using shelltest::StoredValue;
using shelltest::StoreValue;

win::MINMAXINFO Limits(vcl::TForm* window) {
    win::MINMAXINFO info{};
    win::SendMessageA(window->Handle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
    return info;
}

// The text must match exactly, including leading spaces and ampersands. A plain command without a
// tick also gives "unchecked", so that result proves at least that the entry exists.
std::string MenuEntry(vcl::TForm* window, const std::string& text) {
    for (const auto& entry : win::MenuEntries(win::GetSystemMenu(window->Handle(), win::FALSE)))
        if (entry.text == text)
            return (entry.flags & win::MF_CHECKED) ? "checked" : "unchecked";
    return "missing";
}

// A single card is the special case of the strip layout: there is nothing to tell apart, so no
// header is shown.
class OneCard : public MixerFixture {
protected:
    OneCard() : MixerFixture(1) {}
};

TEST_F(OneCard, HidesTheHeaderAndLetsTheWindowGrowOnlyToOneStrip) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->pnHeader->Visible());
    // The hidden header is 19 high, and that amount comes off each position and height below: 147
    // becomes 128, 367 becomes 348 and 444 becomes 425.
    EXPECT_EQ(window->pnMeters->Top(), 147 - 19);
    EXPECT_EQ(window->pnInpMon->Top(), 0);
    EXPECT_EQ(window->grpInput->Height(), 367 - 19);
    EXPECT_EQ(window->Height(), 444 - 19);
    EXPECT_EQ(window->WindowHeight(), 444 - 19);
    win::MINMAXINFO limits = Limits(window);
    EXPECT_EQ(limits.ptMinTrackSize.x, 191);
    // One strip of 173 plus 24 gives 197.
    EXPECT_EQ(limits.ptMaxTrackSize.x, 197);
    EXPECT_EQ(limits.ptMaxSize.x, 197);
    // Least and greatest height are equal, so the user can change only the width.
    EXPECT_EQ(limits.ptMinTrackSize.y, 425);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 425);
    EXPECT_EQ(limits.ptMaxSize.y, 425);
    EXPECT_EQ(limits.ptMaxPosition.x, 0);
}

class FourCards : public MixerFixture {
protected:
    FourCards() : MixerFixture(4) {}
};

TEST_F(FourCards, CloneOneNumberedStripPerCard) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    // Two faders per card, so n / 2 is the card and n % 2 the side within the strip. Fader 5 is on
    // card 2 at 36, in a strip that starts at 88 + 2 * 173 = 434.
    for (int n = 0; n < 8; ++n) {
        auto* fader = dynamic_cast<controls::TSlider*>(window->FindComponent("Slider" + std::to_string(n)));
        ASSERT_TRUE(fader) << n;
        EXPECT_EQ(fader->Number(), n);
        EXPECT_EQ(fader->Parent()->Tag(), n / 2);
        EXPECT_EQ(fader->Left(), n % 2 ? 36 : 12);
        EXPECT_EQ(fader->Parent()->Left(), 88 + n / 2 * 173);
        ASSERT_TRUE(fader->LinkCheck());
        EXPECT_EQ(fader->LinkCheck()->Parent(), fader->Parent());
    }
    // The link boxes of the clones are named after their fader pair counted from 1, and the hint
    // follows the same count: card 2 has chkLink56 and "5-6".
    const char* links[] = {"chkLink12", "chkLink34", "chkLink56", "chkLink78"};
    for (int card = 0; card < 4; ++card) {
        auto* box = dynamic_cast<vcl::TCheckBox*>(window->FindComponent(links[card]));
        ASSERT_TRUE(box) << links[card];
        EXPECT_EQ(box->Tag(), -1);
        EXPECT_EQ(box->Hint(), "Verbinde/Trenne Fader " + std::to_string(2 * card + 1) + "-" +
                                   std::to_string(2 * card + 2));
    }
    std::vector<std::string> headers;
    for (int i = 0; i < window->pnHeader->ControlCount(); ++i)
        headers.push_back(window->pnHeader->Controls(i)->Caption());
    EXPECT_EQ(headers, (std::vector<std::string>{"Karte #1", "Karte #2", "Karte #3", "Karte #4"}));
    EXPECT_TRUE(window->pnHeader->Visible());
    ASSERT_EQ(window->Meters.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window->Meters[std::size_t(i)]->Tag(), i) << "meter " << i;
    // The first strip takes 171 and each further one 173, which makes 690 for four cards.
    EXPECT_EQ(window->pnMeters->Width(), 171 + 3 * 173);
    EXPECT_EQ(window->FindComponent("bvLine"), window->bvLine);
    // Counts the bevels among all components, since a separator cloned with the strips would still
    // leave the lookup by name above correct.
    int bevels = 0;
    for (int i = 0; i < window->ComponentCount(); ++i)
        bevels += vcl::Is<vcl::TBevel>(window->Components(i));
    EXPECT_EQ(bevels, 1) << "the separator exists once";
    win::MINMAXINFO limits = Limits(window);
    EXPECT_EQ(limits.ptMinTrackSize.x, 191);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 173 * 4 + 24);
}

// Uses the fixture's default of two cards, the smallest machine that has a cloned strip.
class TwoCards : public MixerFixture {};

TEST_F(TwoCards, FirstStartShowsEverySectionWithPairsLinkedAtTheDesignHeight) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->pnInpMon->Visible());
    EXPECT_TRUE(window->pnMeters->Visible());
    EXPECT_TRUE(window->pnChecks->Visible());
    EXPECT_TRUE(window->chkLink12->Checked());
    // The second card's box is a clone without a member in the window, so it is looked up by name.
    EXPECT_TRUE(dynamic_cast<vcl::TCheckBox*>(window->FindComponent("chkLink34"))->Checked());
    EXPECT_EQ(window->Height(), 444);
    EXPECT_EQ(window->WindowHeight(), 444);
    EXPECT_EQ(window->Caption(), "Analog Input");
    EXPECT_EQ(window->Icon()->Handle(), shell::MixerIcon);
    EXPECT_EQ(MenuEntry(window, " &Monitoring"), "checked");
    EXPECT_EQ(MenuEntry(window, " P&eak Meter / Fader"), "checked");
    EXPECT_EQ(MenuEntry(window, " Fenstersteuerung anzeigen"), "checked");
    EXPECT_EQ(MenuEntry(window, " Info..."), "unchecked");
}

TEST_F(TwoCards, SavedHiddenCheckPanelShrinksTheWindowByItsHeight) {
    // The value has to be in the store before the window opens, because the window takes its saved
    // state while opening.
    StoreValue("frmAnalogInp", "pnChecks", "0");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->pnChecks->Visible());
    // The check panel is 50 high, so the window opens at 394, and the size limits below must agree
    // with that.
    EXPECT_EQ(window->Height(), 444 - 50);
    EXPECT_EQ(window->WindowHeight(), 444 - 50);
    EXPECT_EQ(window->grpInput->Align(), vcl::alClient);
    EXPECT_EQ(MenuEntry(window, " Fenstersteuerung anzeigen"), "unchecked");
    EXPECT_EQ(Limits(window).ptMaxTrackSize.y, 394);

    // The menu entry brings it back.
    win::SendMessageA(window->Handle(), win::WM_SYSCOMMAND, formutil::SystemMenuIdOf(window->pnChecks), 0);
    // The same entry that was unticked on opening now shows the panel, and the height returns to
    // the full 444.
    EXPECT_TRUE(window->pnChecks->Visible());
    EXPECT_EQ(window->Height(), 444);
    EXPECT_EQ(MenuEntry(window, " Fenstersteuerung anzeigen"), "checked");
}

TEST_F(TwoCards, HidingBothSectionsHidesTheMainPanelAndShowingOneBringsItBack) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    ClickBox(window->chkRouting);
    EXPECT_FALSE(window->pnInpMon->Visible());
    // The monitoring section is 121 high: the meters move up to 26 and the window shrinks to 323.
    EXPECT_EQ(window->pnMeters->Top(), 147 - 121);
    EXPECT_EQ(window->Height(), 444 - 121);
    EXPECT_EQ(MenuEntry(window, " &Monitoring"), "unchecked");

    ClickBox(window->chkPeakMeter);
    EXPECT_FALSE(window->pnMeters->Visible());
    EXPECT_FALSE(window->bvLine->Visible());
    EXPECT_FALSE(window->grpInput->Visible());
    // Hiding both takes off the main panel's whole 367, more than the 121 and 203 of the two
    // sections together, and leaves 77.
    EXPECT_EQ(window->Height(), 444 - 367);
    EXPECT_EQ(window->WindowHeight(), 444 - 367);

    ClickBox(window->chkRouting);
    EXPECT_TRUE(window->grpInput->Visible());
    EXPECT_TRUE(window->pnInpMon->Visible());
    EXPECT_FALSE(window->pnMeters->Visible());
    // The meters are still hidden, yet their place is already 147 again, so they appear below the
    // monitoring section when they return.
    EXPECT_EQ(window->pnMeters->Top(), 147);
    EXPECT_EQ(window->Height(), 444 - 203);

    // Through the system menu, as its entry says.
    win::SendMessageA(window->Handle(), win::WM_SYSCOMMAND, formutil::SystemMenuIdOf(window->chkPeakMeter),
                      0);
    // The menu command must tick the box as well as show the section, or the two would disagree.
    EXPECT_TRUE(window->chkPeakMeter->Checked());
    EXPECT_TRUE(window->pnMeters->Visible());
    EXPECT_EQ(window->Height(), 444);
}

TEST_F(TwoCards, MeteringStartsWithTheWindowAndPollsEveryCardIntoItsMeters) {
    // Four different levels, so that a swap of cards or of the two channels shows up in the
    // meters.
    machine.Set("1.signal.analog_in", "16384,8000");
    machine.Set("2.signal.analog_in", "100,32767");
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Engine.MetersRunning);
    EXPECT_NE(window->Engine.DecayTimer, 0u);
    EXPECT_NE(window->Engine.PollTimer, 0u);
    EXPECT_EQ(Messages("0x4038"), (std::vector<Msg>{{"0x4038", 0, Hex(0)}, {"0x4038", 1, Hex(0)}}));
    // Each card's metering is started on the first of its two handles, hence indexes 0 and 2.
    EXPECT_EQ(HandlesOf("0x4038"), (std::vector<int>{Opened()[0], Opened()[2]}));
    machine.ClearTrace();
    Advance(100);
    ProcessMessages();
    auto polls = Messages("0x403A");
    ASSERT_EQ(polls.size(), 2u);
    EXPECT_EQ(polls[0].card, 0);
    EXPECT_EQ(polls[1].card, 1);
    // Meters are numbered card by card: index 2 is the first channel of card 2 and reads 100.
    EXPECT_EQ(window->Meters[0]->Level(), 16384);
    EXPECT_EQ(window->Meters[1]->Level(), 8000);
    EXPECT_EQ(window->Meters[2]->Level(), 100);
    EXPECT_EQ(window->Meters[3]->Level(), 32767);
}

TEST_F(TwoCards, ClosingWithMetersRunningStopsThemBeforeTheWindowGoesAndNoPollFollows) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    // Taken before the trace is cleared, because Opened reads the handles from the trace.
    auto opened = Opened();
    machine.ClearTrace();
    ClickBox(shell::MixControlWnd->chkAnalogInputs);
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    std::vector<std::string> traffic;
    // Messages are reduced to their number and other lines to their operation, so that one list
    // shows the order of both.
    for (const auto& line : machine.TraceLines())
        traffic.push_back(line["op"] == "msg" ? std::string(line["msg"]) : std::string(line["op"]));
    // Both cards must be told to stop while their handles are still open; the four closes may only
    // follow after that.
    EXPECT_EQ(traffic, (std::vector<std::string>{"0x4039", "0x4039", "close", "close", "close", "close"}));
    EXPECT_EQ(Closed(), opened);
    machine.ClearTrace();
    Advance(1000);
    ProcessMessages();
    EXPECT_TRUE(machine.TraceLines().empty());
}

TEST_F(TwoCards, ClosingSavesTheStoredControlsInComponentOrderThenTheGeometry) {
    auto* window = OpenAnalogInputs();
    ASSERT_TRUE(window);
    ClickBox(window->chkRouting);
    // The window closes by itself here, not through the control window's box, so the cleared tick
    // below has to come from the window's closing.
    window->Close();
    ProcessMessages();
    // The clone's chkLink34 is stored like the original boxes, under its own name.
    EXPECT_EQ(StoredNames("frmAnalogInp"),
              (std::vector<std::string>{"pnChecks", "chkPeakMeter", "chkRouting", "chkLink12", "chkLink34",
                                        "Top", "Left", "Width", "Height", "Hints"}));
    EXPECT_EQ(StoredValue("chkRouting", "frmAnalogInp"), "0");
    EXPECT_EQ(StoredValue("chkPeakMeter", "frmAnalogInp"), "1");
    // The height is saved as it stands with monitoring hidden, 323, not as the full 444.
    EXPECT_EQ(StoredValue("Height", "frmAnalogInp"), std::to_string(444 - 121));
    EXPECT_FALSE(shell::MixControlWnd->chkAnalogInputs->Checked()) << "the close box clears the tick";
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
}

} // namespace
} // namespace mixertest
