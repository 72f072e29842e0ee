// The virtual card's answers to the private messages, checked against the state card control sets.
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

#include "platform/win/clock.h"
#include "platform/win/winmm_driver.h"
#include "tests/support/sound_file.h"
#include "tests/virtualcard/wave_fixture.h"
#include "virtualcard/devices.h"

using namespace win;
using virtualcard::Device;

namespace {

// DRV_USER is 0x4000, so kUser + 0x42 is message 0x4042, the form in which the "fail" keys name
// it.
constexpr UINT kUser = DRV_USER;

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
    return text;
}

class WaveMessages : public zorvtest::WaveTest {
protected:
    // A handle on card 2's device.
    zorvtest::Control On(Device device) {
        // The 1 is a card index counted from 0, so it is the card that the "2." keys below set.
        // Each call opens a new handle, which the fixture closes in TearDown.
        return OpenControl(virtualcard::Info(device).input, 1, virtualcard::Info(device).analog);
    }
    static std::string Key(const char* setting, Device device) {
        std::string key = setting;
        // "2.mute.%s" for the analog input becomes "2.mute.analog_in"; a key without the
        // placeholder, such as "2.rate", comes back unchanged.
        if (auto at = key.find("%s"); at != std::string::npos)
            key.replace(at, 2, virtualcard::Info(device).key);
        return key;
    }
    // Starts metering card 2's analog input and asks its peaks eight times, 100 ms of the manual clock
    // apart.
    std::vector<std::pair<DWORD, DWORD>> EightPeakPolls() {
        // The caller must hold a ManualClock for as long as this runs, since the steps between the
        // polls are moves of that clock and not real waiting.
        zorvtest::Control control = On(Device::AnalogIn);
        control.Send(kUser + 0x38);
        zorvtest::Block block(8);
        std::vector<std::pair<DWORD, DWORD>> polls;
        for (int step = 0; step < 8; ++step) {
            // The poll comes before the clock moves, so the polls fall at 0, 100 and so on up to
            // 700 ms after the start.
            EXPECT_EQ(control.Send(kUser + 0x3A, block.address), MMSYSERR_NOERROR);
            polls.emplace_back(block.Word(0), block.Word(1));
            clock::MoveManualClock(100);
        }
        return polls;
    }
    // The read goes through a handle of its own, so a value set on another handle shows up here
    // only if the device holds it, not the handle.
    DWORD Read(Device device, UINT msg) {
        zorvtest::Block block(4);
        EXPECT_EQ(On(device).Send(msg, block.address), MMSYSERR_NOERROR);
        return block.Word();
    }
};

// A word the driver reports and the card-control key (on card 2; "%s" = the device) that sets it.
struct WordCase {
    UINT get;
    UINT set; // 0: the word is only read
    Device device;
    const char* setting;
    DWORD value;
};

// Both tests below walk this table. The playback routing rows have no set number although kUser +
// 0x0B sets that word: the message keeps the top byte, so the word read back is not the word sent,
// and a test of its own covers it.
const WordCase kWords[] = {
    {WODM_GETVOLUME, WODM_SETVOLUME, Device::AnalogOut, "2.volume.%s", 0x12345678},
    {kUser + 0x01, kUser + 0x02, Device::AnalogOut, "2.mute.%s", 0xFFFF0000},
    {kUser + 0x0A, 0, Device::AnalogOut, "2.routing.%s", 0x03000002},
    {kUser + 0x0A, 0, Device::DigitalOut, "2.routing.%s", 0x01000003},
    {kUser + 0x0D, kUser + 0x0E, Device::DigitalOut, "2.format", 0},
    {kUser + 0x11, 0, Device::AnalogOut, "2.devnode", 0x00ABCDEF},
    {kUser + 0x32, kUser + 0x33, Device::AnalogIn, "2.volume.%s", 0x9A00A400},
    {kUser + 0x34, kUser + 0x35, Device::AnalogIn, "2.routing.%s", 0xAA020103},
    {kUser + 0x34, kUser + 0x35, Device::DigitalIn, "2.routing.%s", 0x00010202},
    {kUser + 0x3F, 0, Device::DigitalIn, "2.rate", 48000},
    {kUser + 0x3F, 0, Device::DigitalIn, "2.rate", 0},
    {kUser + 0x42, kUser + 0x43, Device::AnalogIn, "2.mute.%s", 0x0000FFFF},
};

TEST_F(WaveMessages, ReadsAnswerTheWordThatCardControlSet) {
    for (const auto& c : kWords) {
        SCOPED_TRACE(Key(c.setting, c.device));
        // Every value is written in hexadecimal, the rate too: 48000 goes in as 0x0000BB80.
        machine.Set(Key(c.setting, c.device), Hex(c.value));
        EXPECT_EQ(Read(c.device, c.get), c.value);
    }
}

TEST_F(WaveMessages, SetsChangeTheSharedStateAndTheNextRead) {
    for (const auto& c : kWords) {
        if (!c.set)
            continue;
        SCOPED_TRACE(Key(c.setting, c.device));
        // The complement differs from the table's value in every bit, so a read of the old value
        // cannot pass: 0x12345678 becomes 0xEDCBA987, and 0 becomes 0xFFFFFFFF.
        DWORD value = ~c.value;
        ASSERT_EQ(On(c.device).Send(c.set, value), MMSYSERR_NOERROR);
        EXPECT_EQ(Read(c.device, c.get), value);
        machine.Set(Key(c.setting, c.device), Hex(c.value)); // and the state holds it for every process
        EXPECT_EQ(Read(c.device, c.get), c.value);
    }
}

TEST_F(WaveMessages, AFailureMadeForAMessageNumberAnswersEveryDeviceOfThatCardOnlyAndLeavesTheBlock) {
    machine.Set("2.mute.analog_in", "0x0000FFFF");
    // The key names the whole message number, 0x4000 + 0x42, and its value is the result code that
    // the message then returns.
    machine.Set("2.fail.0x4042", "5");
    zorvtest::Block block(4);
    // A known word in the block shows that the failing message wrote nothing; a zeroed block could
    // not tell that from a written 0.
    block.SetWord(0, 0x12345678);
    EXPECT_EQ(On(Device::AnalogIn).Send(kUser + 0x42, block.address), 5u);
    EXPECT_EQ(block.Word(), 0x12345678u);
    EXPECT_EQ(OpenControl(true, 0, true).Send(kUser + 0x42, block.address), MMSYSERR_NOERROR) << "card 1";
    // Card 1's mute was not set in this test, so the block now holds its default, which also
    // proves that the working card did write.
    EXPECT_EQ(block.Word(), virtualcard::DefaultState(2).card[0].mute[0]);
    EXPECT_EQ(On(Device::AnalogIn).Send(kUser + 0x43, 0), MMSYSERR_NOERROR) << "other numbers";
    machine.Set("2.fail.0x4042", "0");
    EXPECT_EQ(On(Device::AnalogIn).Send(kUser + 0x42, block.address), MMSYSERR_NOERROR);
}

TEST_F(WaveMessages, PlaybackRoutingKeepsTheUseCountAndARefusingDeviceTakesOnlyItsCurrentSource) {
    for (Device device : {Device::AnalogOut, Device::DigitalOut}) {
        SCOPED_TRACE(virtualcard::Info(device).key);
        // The word is read as hexadecimal even without a 0x prefix. Its top byte is the use count,
        // here 2, and its lowest byte is the source.
        machine.Set(Key("2.routing.%s", device), "02000000");
        zorvtest::Control control = On(device);
        // The top byte sent is 0, yet the count stays: 0x00BBCC03 over 0x02000000 reads back as
        // 0x02BBCC03.
        EXPECT_EQ(control.Send(kUser + 0x0B, 0x00BBCC03), MMSYSERR_NOERROR);
        EXPECT_EQ(Read(device, kUser + 0x0A), 0x02BBCC03u);
        machine.Set(Key("2.refuse_routing.%s", device), "1");
        // The source changes from 03 to 01, which a refusing device must turn down with the old
        // word intact. Any error will do, so the test does not tie itself to one code.
        EXPECT_NE(control.Send(kUser + 0x0B, 0x00BBCC01), MMSYSERR_NOERROR);
        EXPECT_EQ(Read(device, kUser + 0x0A), 0x02BBCC03u);
        // The current source again is taken, with the bytes that travel with it.
        EXPECT_EQ(control.Send(kUser + 0x0B, 0x00DDEE03), MMSYSERR_NOERROR);
        EXPECT_EQ(Read(device, kUser + 0x0A), 0x02DDEE03u);
        // The use count can be set apart from the rest of the word, turning 0x02DDEE03 into
        // 0x00DDEE03.
        machine.Set(Key("2.use_count.%s", device), "0");
        EXPECT_EQ(Read(device, kUser + 0x0A), 0x00DDEE03u);
        machine.Set(Key("2.refuse_routing.%s", device), "2");
        EXPECT_NE(control.Send(kUser + 0x0B, 0x00000003), MMSYSERR_NOERROR) << "not even the current source";
        EXPECT_EQ(Read(device, kUser + 0x0A), 0x00DDEE03u);
    }
}

TEST_F(WaveMessages, PeaksOnlyWhileTheDevicesMeteringRuns) {
    for (Device device : {Device::AnalogIn, Device::DigitalIn, Device::AnalogOut, Device::DigitalOut}) {
        SCOPED_TRACE(virtualcard::Info(device).key);
        bool input = virtualcard::Info(device).input;
        // Inputs and outputs number the same three requests differently: 0x38, 0x39 and 0x3A for
        // inputs, 0x07, 0x08 and 0x09 for outputs.
        UINT start = input ? kUser + 0x38 : kUser + 0x07, stop = input ? kUser + 0x39 : kUser + 0x08,
             peak = input ? kUser + 0x3A : kUser + 0x09;
        machine.Set(Key("2.signal.%s", device), "1200,32767");
        // The other kind of the same direction: its metering is not this device's.
        zorvtest::Control first = On(device), second = On(device), otherKind = On(Device(int(device) ^ 1));
        zorvtest::Block block(8);
        auto Peaks = [&] {
            // The markers tell zeros that were written from a block left alone: without metering
            // the message still succeeds and must write two zeros.
            block.SetWord(0, 0xDEAD);
            block.SetWord(1, 0xBEEF);
            EXPECT_EQ(second.Send(peak, block.address), MMSYSERR_NOERROR);
            return std::pair(block.Word(0), block.Word(1));
        };
        EXPECT_EQ(Peaks(), std::pair(0u, 0u));
        ASSERT_EQ(otherKind.Send(start), MMSYSERR_NOERROR);
        EXPECT_EQ(Peaks(), std::pair(0u, 0u));
        ASSERT_EQ(first.Send(start), MMSYSERR_NOERROR);
        EXPECT_EQ(Peaks(), std::pair(1200u, 32767u)) << "metering started on the device's other handle";
        ASSERT_EQ(first.Send(stop), MMSYSERR_NOERROR);
        EXPECT_EQ(Peaks(), std::pair(0u, 0u));
        // The next round may test this very device and expects zeros before its own start. The
        // handle stays open until TearDown, so metering left running here would break that.
        otherKind.Send(stop);
    }
}

// Two windows meter the same device on handles of their own (the analog inputs window, and the analog
// outputs window showing that input): the device is measured while either still meters, so one window
// stopping or closing leaves the other's meters moving.
TEST_F(WaveMessages, ADeviceIsMeasuredWhileAnyOfItsHandlesMeters) {
    machine.Set("2.signal.analog_in", "1200,32767");
    zorvtest::Control inputsWindow = On(Device::AnalogIn), outputsWindow = On(Device::AnalogIn);
    zorvtest::Block block(8);
    auto Peaks = [&](const zorvtest::Control& control) {
        block.SetWord(0, 0xDEAD);
        block.SetWord(1, 0xBEEF);
        EXPECT_EQ(control.Send(kUser + 0x3A, block.address), MMSYSERR_NOERROR);
        return std::pair(block.Word(0), block.Word(1));
    };
    ASSERT_EQ(inputsWindow.Send(kUser + 0x38), MMSYSERR_NOERROR);
    ASSERT_EQ(outputsWindow.Send(kUser + 0x38), MMSYSERR_NOERROR);
    ASSERT_EQ(inputsWindow.Send(kUser + 0x39), MMSYSERR_NOERROR);
    EXPECT_EQ(Peaks(outputsWindow), std::pair(1200u, 32767u))
        << "one window's stop ended the other's metering";
    // The inputs window starts again so that both handles are metering when the other one closes
    // without a stop.
    ASSERT_EQ(inputsWindow.Send(kUser + 0x38), MMSYSERR_NOERROR);
    ASSERT_EQ(outputsWindow.Close(), MMSYSERR_NOERROR);
    EXPECT_EQ(Peaks(inputsWindow), std::pair(1200u, 32767u))
        << "one window's close ended the other's metering";
    ASSERT_EQ(inputsWindow.Send(kUser + 0x39), MMSYSERR_NOERROR);
    // Zeros here also show that the closed handle no longer counts. If its start were still held,
    // the peaks would stay at 1200 and 32767.
    EXPECT_EQ(Peaks(inputsWindow), std::pair(0u, 0u)) << "the last stop ends the measurement";
}

// The destructor puts the real clock back even when an assertion leaves the test early, so later
// tests in the process do not run on a stopped clock.
struct ManualClock {
    ManualClock() { clock::UseManualClockForTesting(true); }
    ~ManualClock() { clock::UseManualClockForTesting(false); }
};

TEST_F(WaveMessages, TheDemoSignalMovesWithinFullScale) {
    ManualClock manualClock;
    std::set<std::pair<DWORD, DWORD>> seen;
    for (auto [left, right] : EightPeakPolls()) {
        EXPECT_LE(left, 32767u);
        EXPECT_LE(right, 32767u);
        seen.emplace(left, right);
    }
    // All eight pairs must differ. The manual clock fixes the times of the polls, so the outcome
    // does not depend on how fast the machine runs.
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(WaveMessages, AFilePlaysOnTheManualClockFromWhenItWasSet) {
    ManualClock manualClock;
    zorvtest::Sound sound; // a background of 1000
    // Each spike gives a channel, a time in milliseconds and a sample value. The negative one is
    // there because a peak is a magnitude: -9000 must be reported as 9000.
    sound.spikes = {{0, 255, 20000}, {1, 655, -9000}};
    auto file = machine.root() / "spikes.wav";
    zorvtest::WriteSound(file, sound);
    clock::MoveManualClock(777); // the file starts at the clock's time when set, not at zero
    machine.Set("2.signal.analog_in", "file:" + file.string());
    // A poll reports the stretch since the one before it. The fourth poll, at 300 ms, covers 200
    // to 300 ms and finds the spike at 255; the eighth, at 700 ms, finds the one at 655.
    const std::vector<std::pair<DWORD, DWORD>> expected = {
        {1000, 1000}, {1000, 1000}, {1000, 1000}, {20000, 1000}, // 200 to 300 ms holds the left spike
        {1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 9000},  // 600 to 700 ms the right one
    };
    EXPECT_EQ(EightPeakPolls(), expected);
}

TEST_F(WaveMessages, MessagesOfOtherDevicesOrUnknownNumbersAreNotSupported) {
    // Most of these numbers are valid on another device, so the check is on the pair and not the
    // number alone: kUser + 0x3F reads the rate of the digital input but is unknown to the analog
    // one.
    const std::pair<Device, UINT> cases[] = {
        {Device::DigitalIn, kUser + 0x32},  {Device::DigitalIn, kUser + 0x42},
        {Device::AnalogIn, kUser + 0x3F},   {Device::DigitalOut, WODM_GETVOLUME},
        {Device::DigitalOut, kUser + 0x11}, {Device::AnalogOut, kUser + 0x0D},
        {Device::AnalogOut, kUser + 0x0C},  {Device::AnalogIn, kUser + 0x09},
        {Device::AnalogOut, kUser + 0x3A},  {Device::AnalogIn, 0x7FFF},
    };
    zorvtest::Block block(8);
    for (const auto& [device, msg] : cases) {
        SCOPED_TRACE(msg);
        EXPECT_EQ(On(device).Send(msg, block.address), MMSYSERR_NOTSUPPORTED);
        // The block starts zeroed, so a 0 here means that the refused message left it alone.
        EXPECT_EQ(block.Word(0), 0u);
    }
}

TEST_F(WaveMessages, AddressesOutsideALiveBlockAreRefusedWithoutAWrite) {
    zorvtest::Control control = On(Device::AnalogOut);
    // Both blocks are too short for their message: a word needs 4 bytes and a pair of peaks needs
    // 8.
    zorvtest::Block small(2), peakTooSmall(4);
    small.bytes[0] = small.bytes[1] = 0x5A;
    EXPECT_EQ(control.Send(kUser + 0x11, small.address), MMSYSERR_INVALPARAM);
    EXPECT_EQ(small.bytes[0] + small.bytes[1], 2 * 0x5A);
    EXPECT_EQ(control.Send(kUser + 0x11, small.address + 1), MMSYSERR_INVALPARAM);
    // Metering is on so that there can be real peaks to write. The word that would still fit must
    // stay 0, since a half-written answer counts as a write.
    control.Send(kUser + 0x07);
    EXPECT_EQ(control.Send(kUser + 0x09, peakTooSmall.address), MMSYSERR_INVALPARAM);
    EXPECT_EQ(peakTooSmall.Word(), 0u);
    // The temporary block is destroyed at the end of this statement, so the address has already
    // been freed when the next line sends it.
    DWORD freed = zorvtest::Block(4).address;
    EXPECT_EQ(control.Send(kUser + 0x11, freed), MMSYSERR_INVALPARAM);
    EXPECT_EQ(control.Send(kUser + 0x11, 0), MMSYSERR_INVALPARAM);
    // The parameter is as wide as a pointer while a block address has 32 bits, so a value with
    // bits only in the upper half is tried as well.
    EXPECT_EQ(control.Send(kUser + 0x11, 0x1234'00000000ull), MMSYSERR_INVALPARAM);
}

TEST_F(WaveMessages, AHandleOfARemovedCardReportsNoDriver) {
    zorvtest::Control control = On(Device::AnalogOut);
    // The card goes away under an open handle. Messages then report the missing driver, but the
    // close must still succeed so that a program can let go of the handle.
    machine.Set("cards", "1");
    zorvtest::Block block(4);
    EXPECT_EQ(control.Send(kUser + 0x11, block.address), MMSYSERR_NODRIVER);
    EXPECT_EQ(control.Close(), MMSYSERR_NOERROR);
}

} // namespace
