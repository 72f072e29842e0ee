// The digital inputs window's own controls and driver traffic: the routing word's three groups, the
// rate poll with its label per card, its sections and widths, and the driver's failures.
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "tests/mixer/mixer_fixture.h"
#include "tests/vcl/input.h"
#include "virtualcard/devices.h"

namespace mixertest {
namespace {

// A radio button of a card's strip, by caption.
vcl::TRadioButton* Radio(vcl::TForm* window, int card, const std::string& caption) {
    // Strips share captions, so the parent's Tag, which holds the card counted from 0, tells them
    // apart. The caption must match exactly, including its leading space and ampersand.
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* radio = dynamic_cast<vcl::TRadioButton*>(window->Components(i));
            radio && radio->Parent()->Tag() == card && radio->Caption() == caption)
            return radio;
    return nullptr;
}

// The captions of a card's checked radio buttons, in component order.
std::vector<std::string> CheckedOf(vcl::TForm* window, int card) {
    // A group without a checked button adds nothing, so the length of the result also shows how
    // many groups have a choice.
    std::vector<std::string> checked;
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* radio = dynamic_cast<vcl::TRadioButton*>(window->Components(i));
            radio && radio->Parent()->Tag() == card && radio->Checked())
            checked.push_back(radio->Caption());
    return checked;
}

// Index of the digital input's word in a card's routing state.
constexpr int kDigitalIn = int(virtualcard::Device::DigitalIn);

// SendMessageA returns only after the window has handled the message, so the limits are filled in
// by then. The structure starts zeroed, and a field the window leaves alone reads 0.
win::MINMAXINFO Limits(vcl::TForm* window) {
    win::MINMAXINFO info{};
    win::SendMessageA(window->Handle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
    return info;
}

// Opens the window on a machine with two cards unless a derived fixture passes another count, and
// keeps the handles the window got from the driver.
class DigitalInputs : public MixerFixture {
protected:
    explicit DigitalInputs(int cards = 2) : MixerFixture(cards) {}

    // The handles are read from the trace right after the opening, because the tests call
    // ClearTrace later and Opened would then find nothing. The result is null when the window did
    // not open, so tests assert it first.
    mixer::TfrmDigInp* Open() {
        auto* window = OpenDigitalInputs();
        opened = Opened("digital");
        return window;
    }
    // The rate texts that the cards' labels show.
    std::vector<std::string> RateTexts(mixer::TfrmDigInp* window, int cards) const {
        std::vector<std::string> texts;
        // RateLabels is numbered from 1 and its slot 0 is null, hence card + 1.
        for (int card = 0; card < cards; ++card)
            texts.push_back(window->RateLabels[std::size_t(card + 1)]->Caption());
        return texts;
    }

    // Two input handles per card in card order: with two cards, opened[0] is the first handle of
    // card 0 and opened[2] the first of card 1.
    std::vector<int> opened;
};

// TEST_F builds its fixture without arguments, so each other card count needs a class of its own.
class FourCardDigitalInputs : public DigitalInputs {
protected:
    FourCardDigitalInputs() : DigitalInputs(4) {}
};

class OneCardDigitalInputs : public DigitalInputs {
protected:
    OneCardDigitalInputs() : DigitalInputs(1) {}
};

TEST_F(DigitalInputs, ShowChecksEachGroupFromItsByteAndSendsTheWordBackOncePerCheckedGroup) {
    // Byte 0 is the connector, byte 1 the monitor source and byte 2 the recording choice.
    // 0xA5020102 therefore checks one button in each group (2, 1, 2), while 0x33000200 has 0 as
    // connector and checks only two. The top byte belongs to no group and must come back
    // unchanged.
    machine.Set("1.routing.digital_in", "0xA5020102");
    machine.Set("2.routing.digital_in", "0x33000200");
    auto* window = Open();
    ASSERT_TRUE(window);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(CheckedOf(window, 0),
              (std::vector<std::string>{" &Elektrisch", " &Analog Ausgang", "bei &Punch Aufnahmen"}));
    EXPECT_EQ(CheckedOf(window, 1), (std::vector<std::string>{" &Digital Ausgang", "&Niemals"}))
        << "byte 0 = 0 checks no connector";
    // The p1 of 0x4034 is compared with itself, so only order, card and result count for those
    // two. Both cards are read before any word is written, and metering starts last. Card 0 gets
    // three identical writes for its three checked groups, card 1 two.
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"0x4034", 0, Messages("0x4034")[0].p1},
                                            {"0x4034", 1, Messages("0x4034")[1].p1},
                                            {"0x4035", 0, Hex(0xA5020102)},
                                            {"0x4035", 0, Hex(0xA5020102)},
                                            {"0x4035", 0, Hex(0xA5020102)},
                                            {"0x4035", 1, Hex(0x33000200)},
                                            {"0x4035", 1, Hex(0x33000200)},
                                            {"0x4038", 0, Hex(0)},
                                            {"0x4038", 1, Hex(0)}}));
    EXPECT_EQ(HandlesOf("0x4034"), (std::vector<int>{opened[0], opened[2]}));
    EXPECT_EQ(HandlesOf("0x4035"), (std::vector<int>{opened[0], opened[0], opened[0], opened[2], opened[2]}));
}

TEST_F(DigitalInputs, ChoosingAConnectorSendsOnlyThatCardsByte0OnItsFirstHandle) {
    // Byte 0 is 3 here, and the optical connector is 1, so the click must turn 0x5A010203 into
    // 0x5A010201 with the upper three bytes kept.
    machine.Set("2.routing.digital_in", "0x5A010203");
    auto* window = Open();
    ASSERT_TRUE(window);
    ShowAllStrips(window);
    auto before = machine.State().card[0].routing;
    // Opening already sent routing words; without this the exact list below would contain them
    // too.
    machine.ClearTrace();
    vcltest::Click(*Radio(window, 1, " &Optisch"));
    ProcessMessages();
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"0x4035", 1, Hex(0x5A010201)}}));
    EXPECT_EQ(HandlesOf("0x4035"), (std::vector<int>{opened[2]}));
    EXPECT_EQ(machine.State().card[1].routing[kDigitalIn], 0x5A010201u);
    EXPECT_EQ(machine.State().card[0].routing, before) << "card 1 untouched";

    machine.ClearTrace();
    vcltest::Click(*Radio(window, 1, " &Optisch"));
    ProcessMessages();
    EXPECT_TRUE(Messages().empty()) << "the checked button sends nothing again";
}

TEST_F(DigitalInputs, EveryGroupChangesItsOwnByteOfTheWordAsLastSent) {
    // Bytes 0 and 1 are 0 and check nothing, but 0 in byte 2 is a real choice, the button for
    // never.
    machine.Set("1.routing.digital_in", "0x7F000000");
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(CheckedOf(window, 0), (std::vector<std::string>{"&Niemals"}));
    machine.ClearTrace();
    // Each click builds on the word the click before it sent: 3 goes into byte 0, 2 into byte 1, 1
    // into byte 2, and finally byte 0 alone changes from 3 to 2. If the window started again from
    // the word it first read, the later messages would lose the earlier choices.
    for (auto* radio : {window->btnCd, window->btnDigMon, window->btnOnRec, window->btnElectrical})
        vcltest::Click(*radio);
    ProcessMessages();
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"0x4035", 0, Hex(0x7F000003)},
                                            {"0x4035", 0, Hex(0x7F000203)},
                                            {"0x4035", 0, Hex(0x7F010203)},
                                            {"0x4035", 0, Hex(0x7F010202)}}));
}

TEST_F(DigitalInputs, FailedRoutingReadShowsNeverAndSendsTheZeroWord) {
    // Only card 1's read fails. Its stored word would check a button in all three groups, so a
    // lone button for never proves that the window used 0 instead.
    machine.Set("1.fail.0x4034", "1");
    machine.Set("1.routing.digital_in", "0x00020102");
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Ready);
    EXPECT_EQ(CheckedOf(window, 0), (std::vector<std::string>{"&Niemals"}));
    EXPECT_EQ(Messages("0x4035")[0], (Msg{"0x4035", 0, Hex(0)}));
}

TEST_F(DigitalInputs, RateLabelsStayEmptyUntilThePollThenFollowEachCardsRateEverySecond) {
    machine.Set("1.rate", "48000");
    machine.Set("2.rate", "0");
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(RateTexts(window, 2), (std::vector<std::string>{"", ""}));
    machine.ClearTrace();
    // One millisecond short of the period, which pins the poll to exactly 1000 ms together with
    // the next step.
    Advance(999);
    EXPECT_TRUE(Messages("0x403F").empty());
    Advance(1);
    // Both entries expect the p1 of the first message, so the test fails if the cards are polled
    // with different blocks.
    EXPECT_EQ(Messages("0x403F"), (std::vector<Msg>{{"0x403F", 0, Messages("0x403F")[0].p1},
                                                    {"0x403F", 1, Messages("0x403F")[0].p1}}))
        << "one block for every card";
    EXPECT_EQ(HandlesOf("0x403F"), (std::vector<int>{opened[0], opened[2]}));
    // A rate of 0 is shown as text, not as 0 Hz.
    EXPECT_EQ(RateTexts(window, 2), (std::vector<std::string>{"48000 Hz", "No Lock"}));

    machine.Set("1.rate", "192000");
    machine.Set("2.rate", "44100");
    Advance(1000);
    EXPECT_EQ(RateTexts(window, 2), (std::vector<std::string>{"192000 Hz", "44100 Hz"}));
}

// Deviation: one block serves every card, so an unchecked failed reply would show the card before
// it's rate; a failed request leaves the card's label as it was.
TEST_F(DigitalInputs, FailedRatePollOfOneCardNeverShowsAnotherCardsRate) {
    machine.Set("1.rate", "96000");
    machine.Set("2.rate", "32000");
    auto* window = Open();
    ASSERT_TRUE(window);
    Advance(1000);
    machine.Set("1.rate", "88200");
    // Card 2 fails only after one good poll, so its label has 32000 to keep. Card 1 is polled
    // first and moves to 88200, the value that would turn up in card 2's label if the failure went
    // unnoticed.
    machine.Set("2.fail.0x403F", "11");
    Advance(1000);
    EXPECT_EQ(RateTexts(window, 2), (std::vector<std::string>{"88200 Hz", "32000 Hz"}));
}

TEST_F(FourCardDigitalInputs, EveryStripHasItsOwnRateLabelInItsInputSelection) {
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->RateLabels[0], nullptr);
    EXPECT_EQ(window->RateLabels[1], window->lbRate);
    // The label's Tag counts cards from 1, its parent's from 0. Strips lie 140 apart, so card 3's
    // label sits 420 to the right of card 0's.
    for (int card = 0; card < 4; ++card) {
        vcl::TLabel* label = window->RateLabels[std::size_t(card + 1)];
        ASSERT_NE(label, nullptr) << card;
        EXPECT_EQ(label->Tag(), card + 1);
        EXPECT_EQ(label->Parent()->Tag(), card);
        EXPECT_EQ(label->Parent()->Top(), window->pnInpSelParent->Top());
        EXPECT_EQ(label->Left() + label->Parent()->Left(), window->lbRate->Left() + 4 + 140 * card);
    }
    // A different rate per card, 32000 to 32003, exposes labels that are swapped or share one
    // value.
    for (int card = 0; card < 4; ++card)
        machine.Set(std::to_string(card + 1) + ".rate", std::to_string(32000 + card));
    Advance(1000);
    EXPECT_EQ(RateTexts(window, 4),
              (std::vector<std::string>{"32000 Hz", "32001 Hz", "32002 Hz", "32003 Hz"}));
    EXPECT_EQ(window->Meters.size(), 8u);
    // Two meters per card, in the order of their Tags, so that meter 5 is the second one of card
    // 2.
    for (std::size_t i = 0; i < window->Meters.size(); ++i)
        EXPECT_EQ(window->Meters[i]->Tag(), int(i));
}

TEST_F(DigitalInputs, HidingRoutingMovesTheMetersUpAndHidingBothLeavesOnlyTheChecks) {
    auto* window = Open();
    ASSERT_TRUE(window);
    int height = window->Height();
    EXPECT_EQ(height, 513);
    EXPECT_EQ(window->pnLevel->Top(), 218);
    // The routing section is 190 high: the meters move from 218 to 28 and the window shrinks from
    // 513 to 323. The minimum height must follow, or the window could not take the smaller size.
    ClickBox(window->chkInpSelRate);
    EXPECT_FALSE(window->pnInpStat->Visible());
    EXPECT_EQ(window->pnLevel->Top(), 218 - 190);
    EXPECT_EQ(window->Height(), 513 - 190);
    EXPECT_EQ(Limits(window).ptMinTrackSize.y, 513 - 190);
    // With both sections gone the panel around them hides too, and the client area is just the 49
    // of the check boxes.
    ClickBox(window->chkPeakMeter);
    EXPECT_FALSE(window->pnGround->Visible());
    EXPECT_EQ(window->ClientHeight(), window->pnChecks->Height());
    EXPECT_EQ(window->ClientHeight(), 49);
    // Bringing routing back alone restores the panel and puts the level section at 218 again,
    // while the height stays 206 short for the meters that are still hidden.
    ClickBox(window->chkInpSelRate);
    EXPECT_TRUE(window->pnGround->Visible());
    EXPECT_EQ(window->pnLevel->Top(), 218);
    EXPECT_EQ(window->Height(), 513 - 206);
}

TEST_F(DigitalInputs, RatePollGoesOnWithTheMetersHiddenAndEndsOnlyWithTheWindow) {
    auto* window = Open();
    ASSERT_TRUE(window);
    ClickBox(window->chkPeakMeter);
    EXPECT_FALSE(window->Engine.MetersRunning);
    machine.ClearTrace();
    Advance(1000);
    // One request per card in that second, while the level poll 0x403A is silent: the rate poll
    // does not depend on the meter engine.
    EXPECT_EQ(Messages("0x403F").size(), 2u);
    EXPECT_TRUE(Messages("0x403A").empty());
    ClickBox(shell::MixControlWnd->chkDigitalInputs);
    ASSERT_EQ(shell::DigitalInputsWindow, nullptr);
    machine.ClearTrace();
    // Long enough for three rate polls, so a timer that outlived the window would show in the
    // trace.
    Advance(3000);
    EXPECT_TRUE(machine.TraceLines().empty());
}

TEST_F(DigitalInputs, RefusedStartMeteringStillStopsAndKillsBothTimersOnClose) {
    // Both cards refuse 0x4038 with result 1. The engine still counts as running, and that makes
    // closing send 0x4039 to each card.
    machine.Set("1.fail.0x4038", "1");
    machine.Set("2.fail.0x4038", "1");
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(Messages("0x4038"), (std::vector<Msg>{{"0x4038", 0, Hex(0), 1}, {"0x4038", 1, Hex(0), 1}}));
    EXPECT_TRUE(window->Engine.MetersRunning);
    machine.ClearTrace();
    ClickBox(shell::MixControlWnd->chkDigitalInputs);
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"0x4039", 0, Hex(0)}, {"0x4039", 1, Hex(0)}}));
    // Every input handle is closed once, in the order of opening.
    EXPECT_EQ(Closed(), opened);
    machine.ClearTrace();
    Advance(2000);
    EXPECT_TRUE(machine.TraceLines().empty());
}

TEST_F(OneCardDigitalInputs, OneStripHidesTheHeaderAndResizesBetween155And160) {
    auto* window = Open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->pnHeader->Visible());
    // With a single card the header goes, and everything below it moves up by its 19: the level
    // section to 199, the window's height to 494.
    EXPECT_EQ(window->pnInpStat->Top(), 0);
    EXPECT_EQ(window->pnLevel->Top(), 218 - 19);
    EXPECT_EQ(window->Height(), 513 - 19);
    win::MINMAXINFO limits = Limits(window);
    EXPECT_EQ(limits.ptMinTrackSize.x, 155);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 160);
    EXPECT_EQ(limits.ptMaxSize.x, 160);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 513 - 19);
}

TEST_F(FourCardDigitalInputs, FourStripsGrowTo580) {
    auto* window = Open();
    ASSERT_TRUE(window);
    win::MINMAXINFO limits = Limits(window);
    EXPECT_EQ(limits.ptMinTrackSize.x, 155);
    // The greatest width is 140 per card plus 20, so 580 for four cards and 160 for one. The least
    // width does not depend on the number of cards.
    EXPECT_EQ(limits.ptMaxTrackSize.x, 580);
    EXPECT_EQ(limits.ptMaxSize.x, 580);
    EXPECT_EQ(window->pnLevel->Width(), 131 + 3 * 140);
    // Three groups for each of the four cards make 12. Only panels lying directly in the routing
    // section are counted, and none may stick out on the right, where its buttons would be cut
    // off.
    int groups = 0;
    for (int i = 0; i < window->pnInpStat->ControlCount(); ++i)
        if (auto* group = dynamic_cast<vcl::TPanel*>(window->pnInpStat->Controls(i))) {
            ++groups;
            EXPECT_LE(group->Left() + group->Width(), window->pnInpStat->Width())
                << "card " << group->Tag() << "'s group lies inside the routing section";
        }
    EXPECT_EQ(groups, 12);
}

} // namespace
} // namespace mixertest
