// Card discovery and the control opens, on a device table of the test's choosing.
#include <gtest/gtest.h>
#include <set>
#include <span>

#include "driverlink/discovery.h"
#include "driverlink/messages.h"
#include "platform/vcl/exceptions.h"
#include "tests/driverlink/fake_wave_driver.h"
#include "tests/support/temp_machine.h"
#include "tests/win/test_window.h"

using namespace win;
using zorvtest::FakeDevice;

namespace {

// Default numerals by card index, which limits AddCards to four cards unless the caller passes its
// own list.
const char* const kNumerals[] = {"I", "II", "III", "IV"};

class DriverLink : public testing::Test {
protected:
    // The driver list shares the fake with the fixture, so devices that a test adds or changes
    // later are seen without registering it again.
    void SetUp() override { SetWaveDriversForTesting(std::vector<std::shared_ptr<DriverModule>>{fake}); }
    void TearDown() override { SetWaveDriversForTesting(std::nullopt); }

    // A foreign device first, then per card its analog and digital device of each direction, each
    // named with the card's numeral; the analog output carries the card's device node.
    void AddCards(int cards, const std::vector<std::string>& numerals = {}) {
        // The foreign devices take index 0 in both tables, so a card's device index never equals
        // its slot number. The second card's digital device, for example, is at 1 + 2 * 1 + 1 = 4
        // but belongs in slot 3.
        fake->inputs.push_back({1, 23, "Other Wave In I"});
        fake->outputs.push_back({1, 24, "Other Wave Out I"});
        for (int c = 0; c < cards; ++c) {
            std::string numeral = numerals.empty() ? kNumerals[c] : numerals[c];
            fake->inputs.push_back({613, 23, "Zorv 7 Analog In " + numeral});
            fake->inputs.push_back({613, 25, "Zorv 7 Digital In " + numeral});
            fake->outputs.push_back({613, 24, "Zorv 7 Analog Out " + numeral, DevNode(c)});
            fake->outputs.push_back({613, 26, "Zorv 7 Digital Out " + numeral});
        }
    }
    // Gives each card a different node, so swapped cards would be noticed.
    static DWORD DevNode(int card) { return 0x00470100u + DWORD(card); }
    // The table index of card c's device (analog or digital) in the layout of AddCards.
    static std::int32_t IdOf(int card, bool analog) { return 1 + 2 * card + (analog ? 0 : 1); }

    zorvtest::TempMachine machine;
    std::shared_ptr<zorvtest::FakeWaveDriver> fake = std::make_shared<zorvtest::FakeWaveDriver>();
};

// The result counts from 0, and 0 is also the answer for names without a usable numeral, such as
// "V", lower-case "ii" or an empty name. A bare "II" gives 0 while " II" and "XII" give 1, so
// something has to stand before the numeral. One trailing blank leaves "III" at 2 but turns "IV"
// into 0.
TEST(CardIndexFromName, TakesTheNumeralOfTheLastWord) {
    const std::pair<const char*, int> cases[] = {
        {"Zorv 7 Analog In I", 0},
        {"Zorv 7 Analog In II", 1},
        {"Zorv 7 Digital Out III", 2},
        {"Zorv 7 Analog Out IV", 3},
        {"Zorv 7 Analog Out V", 0},
        {"Zorv 7 Analog Out IV  ", 0},
        {"Zorv 7 Analog Out IV ", 0},
        {"Zorv 7 Analog In III ", 2},
        {"Card IIII", 2},
        {"XII", 1},
        {"II", 0},
        {"IV", 0},
        {"", 0},
        {" II", 1},
        {"Zorv 7 Analog In ii", 0},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(driverlink::CardIndexFromName(name), index) << '"' << name << '"';
}

TEST_F(DriverLink, DiscoveryFindsEveryCardAndItsDeviceNode) {
    // Each round assigns a fresh state to the same fake object instead of making a new one, since
    // the registered driver list points to that object.
    for (int cards : {1, 2, 4}) {
        SCOPED_TRACE(cards);
        *fake = zorvtest::FakeWaveDriver{};
        AddCards(cards);
        driverlink::DiscoverCards();
        EXPECT_EQ(driverlink::CardCount, cards);
        EXPECT_TRUE(driverlink::DriverPresent);
        EXPECT_EQ(driverlink::InputDeviceCount, 2 * cards);
        EXPECT_EQ(driverlink::OutputDeviceCount, 2 * cards);
        // Slots come in pairs per card, analog before digital, with -1 where there is no device.
        // With two cards, slots 0 to 3 hold 1, 2, 3, 4 and slots 4 to 7 hold -1.
        for (int c = 0; c < 4; ++c) {
            bool present = c < cards;
            EXPECT_EQ(driverlink::InputSlots[2 * c], present ? IdOf(c, true) : -1);
            EXPECT_EQ(driverlink::InputSlots[2 * c + 1], present ? IdOf(c, false) : -1);
            EXPECT_EQ(driverlink::OutputSlots[2 * c], present ? IdOf(c, true) : -1);
            EXPECT_EQ(driverlink::OutputSlots[2 * c + 1], present ? IdOf(c, false) : -1);
            EXPECT_EQ(driverlink::CardDevNodes[c], present ? std::int32_t(DevNode(c)) : -1);
        }
        // The node is asked for once per card, through its analog output and in card order.
        auto exchanges = fake->Calls(driverlink::WODM_GETDEVNODE);
        ASSERT_EQ(exchanges.size(), std::size_t(cards));
        for (int c = 0; c < cards; ++c) {
            EXPECT_EQ(exchanges[c].device, UINT(IdOf(c, true)));
            EXPECT_EQ(exchanges[c].p2, 0u);
        }
        for (const auto& open : fake->Calls(WODM_OPEN))
            EXPECT_EQ(open.p2, CALLBACK_NULL);
        // Discovery opens devices only for the exchange and has to close them all again.
        EXPECT_EQ(fake->OpenInstances(), 0);
    }
}

TEST_F(DriverLink, FewerThanFourMatchingDevicesAreNoCard) {
    fake->inputs = {{613, 23, "Zorv 7 Analog In I"}, {613, 25, "Zorv 7 Digital In I"}};
    // Only the first output counts: the second has another product number and the third another
    // manufacturer number. With the two inputs that makes three devices, one short of a card.
    fake->outputs = {{613, 24, "Zorv 7 Analog Out I"}, {613, 27, "Zorv 7 Monitor I"}, {612, 26, "Other I"}};
    driverlink::DiscoverCards();
    EXPECT_EQ(driverlink::CardCount, 0);
    EXPECT_FALSE(driverlink::DriverPresent);
    EXPECT_EQ(driverlink::InputDeviceCount, 2);
    EXPECT_EQ(driverlink::OutputDeviceCount, 1);
    EXPECT_EQ(driverlink::OutputSlots[0], 0);
    EXPECT_EQ(driverlink::OutputSlots[1], -1);
    // With no card there is no node to ask for, so the driver is never called.
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(DriverLink, DevicesWithTheSameNumeralShareASlotAndStillCount) {
    // Both cards claim the second card's slots. Eight matching devices still make two cards, but
    // slot 0 stays empty, so the node lookup aborts on the first card before it opens anything.
    AddCards(2, {"II", "II"});
    EXPECT_THROW(driverlink::DiscoverCards(), vcl::EAbort) << "no device is left for the first card";
    EXPECT_EQ(driverlink::CardCount, 2);
    EXPECT_TRUE(driverlink::DriverPresent);
    EXPECT_EQ(driverlink::OutputSlots[2], IdOf(1, true)) << "the later device wins";
    EXPECT_EQ(driverlink::OutputSlots[0], -1);
    EXPECT_TRUE(fake->Calls(WODM_OPEN).empty());
    EXPECT_EQ(driverlink::CardDevNodes[0], -1);
}

TEST_F(DriverLink, AFailingOpenEndsDiscoveryWithLaterNodesUnknown) {
    AddCards(3);
    // Refuses the second card's analog output. The first card's node is already stored by then,
    // and the third card is never reached, so its node stays -1.
    fake->outputs[IdOf(1, true)].refuseOpen = true;
    EXPECT_THROW(driverlink::DiscoverCards(), vcl::EAbort);
    EXPECT_EQ(driverlink::CardCount, 3);
    EXPECT_EQ(driverlink::CardDevNodes[0], std::int32_t(DevNode(0)));
    EXPECT_EQ(driverlink::CardDevNodes[1], -1);
    EXPECT_EQ(driverlink::CardDevNodes[2], -1);
    EXPECT_EQ(fake->OpenInstances(), 0);
}

TEST_F(DriverLink, OpenControlRangeOpensCardByCardAndChannelByChannel) {
    AddCards(2);
    driverlink::DiscoverCards();
    // Drops the calls made by discovery, so that the counts below cover only the opens under test.
    fake->calls.clear();
    for (bool isOutput : {false, true}) {
        for (int kind : {0, 1}) {
            std::vector<driverlink::ControlHandle> handles(4);
            // Both ranges include their ends, so two cards with two channels fill four handles.
            // For analog the devices opened are 1, 1, 3, 3 and for digital 2, 2, 4, 4.
            driverlink::OpenControlRange(nullptr, kind, isOutput, 0, 1, 0, 1, handles);
            auto opens = fake->Calls(isOutput ? WODM_OPEN : WIDM_OPEN);
            ASSERT_EQ(opens.size(), 4u);
            const int cardOfHandle[] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(opens[k].device, UINT(IdOf(cardOfHandle[k], kind == 0))) << k;
                EXPECT_NE(handles[k], 0u);
            }
            // Opening the same device twice must still give two separate handles.
            EXPECT_EQ(std::set(handles.begin(), handles.end()).size(), 4u);
            driverlink::CloseControls(isOutput, 4, handles);
            EXPECT_EQ(handles, std::vector<driverlink::ControlHandle>(4, 0));
            fake->calls.clear();
        }
    }
    driverlink::ControlHandle none = 0;
    // The first range runs from 1 to 0 and so holds nothing.
    driverlink::OpenControlRange(nullptr, 0, true, 1, 0, 0, 1, std::span(&none, 1));
    EXPECT_TRUE(fake->calls.empty()) << "an empty range";
}

TEST_F(DriverLink, ASlotWithoutADeviceFailsWithoutCallingTheSystem) {
    AddCards(1);
    driverlink::DiscoverCards();
    fake->calls.clear();
    driverlink::ControlHandle handle = 0;
    // Slots 2 and 3 belong to a second card, which this machine lacks, so both hold -1.
    EXPECT_EQ(driverlink::ControlOpenResult(false, nullptr, 2, handle), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(driverlink::ControlOpenResult(true, nullptr, 3, handle), MMSYSERR_BADDEVICEID);
    HWAVEIN in;
    EXPECT_THROW(driverlink::OpenInputControl(nullptr, 2, in), vcl::EAbort);
    std::vector<driverlink::ControlHandle> handles(4);
    // The first card's digital output opens twice, then the second card's empty slot throws. The
    // caller keeps the two open handles and has to close them, as the end of this test does.
    EXPECT_THROW(driverlink::OpenControlRange(nullptr, 1, true, 0, 1, 0, 1, handles), vcl::EAbort);
    EXPECT_NE(handles[0], 0u) << "the handles opened before the failure stay open";
    EXPECT_NE(handles[1], 0u);
    // Two opens in all, so none of the failed attempts reached the driver.
    EXPECT_EQ(fake->Calls(WIDM_OPEN).size() + fake->Calls(WODM_OPEN).size(), 2u);
    driverlink::CloseControls(true, 2, handles);
}

TEST_F(DriverLink, AWindowBecomesTheCallbackOfTheOpen) {
    AddCards(1);
    driverlink::DiscoverCards();
    fake->calls.clear();
    // The output is opened with a window and the input without, so the one test covers both kinds
    // of callback.
    zorvtest::TestWindow window;
    HWAVEOUT out;
    driverlink::OpenOutputControl(window.hwnd(), 1, out);
    HWAVEIN in;
    driverlink::OpenInputControl(nullptr, 0, in);
    auto outOpen = fake->Calls(WODM_OPEN), inOpen = fake->Calls(WIDM_OPEN);
    ASSERT_EQ(outOpen.size(), 1u);
    ASSERT_EQ(inOpen.size(), 1u);
    EXPECT_EQ(outOpen[0].p2, CALLBACK_WINDOW);
    EXPECT_EQ(outOpen[0].p1, window.hwnd().value);
    EXPECT_EQ(inOpen[0].p2, CALLBACK_NULL);
    EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST_F(DriverLink, CloseControlsKeepsWhatTheSystemRefusesToClose) {
    AddCards(2);
    driverlink::DiscoverCards();
    std::vector<driverlink::ControlHandle> handles(4);
    driverlink::OpenControlRange(nullptr, 0, true, 0, 1, 0, 1, handles);
    // Handles 0 and 1 are on the first card and 2 and 3 on the second, whose output now refuses to
    // close. Closing three entries therefore clears entry 0, skips the emptied entry 1 and keeps
    // entry 2, while entry 3 is never tried.
    fake->outputs[IdOf(1, true)].refuseClose = true;
    std::vector<driverlink::ControlHandle> before = handles;
    handles[1] = 0;
    fake->calls.clear();
    driverlink::CloseControls(true, 3, handles);
    EXPECT_EQ(handles, (std::vector<driverlink::ControlHandle>{0, 0, before[2], before[3]}));
    EXPECT_EQ(fake->Calls(WODM_CLOSE).size(), 2u)
        << "the empty entry and the entry past the count stay alone";
    fake->outputs[IdOf(1, true)].refuseClose = false;
    driverlink::CloseControls(true, 4, handles);
    // Entry 1 was blanked and not closed, so its saved handle is still open and has to be closed
    // by hand.
    EXPECT_EQ(waveOutClose(HWAVEOUT{before[1]}), MMSYSERR_NOERROR);
}

} // namespace
