// The virtual cards' wave devices as winmm offers them: count, capabilities, control opens, handles, and
// which drivers of system.ini are loaded.
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/win/files.h"
#include "platform/win/winmm_driver.h"
#include "tests/virtualcard/wave_fixture.h"
#include "virtualcard/devices.h"

using namespace win;

namespace {

using WaveDevices = zorvtest::WaveTest;

TEST_F(WaveDevices, EveryPresentCardHasTwoDevicesEachWay) {
    // The counts go up and down on one running machine, so a number remembered from an earlier
    // query would fail here. Four cards give 2 * 4 = 8 devices each way, and no cards give 0.
    for (int cards : {2, 4, 1, 0}) {
        machine.Set("cards", std::to_string(cards));
        EXPECT_EQ(waveInGetNumDevs(), UINT(2 * cards));
        EXPECT_EQ(waveOutGetNumDevs(), UINT(2 * cards));
    }
}

TEST_F(WaveDevices, CapabilitiesNameMakerProductAndCard) {
    machine.Set("cards", "4");
    const char* numerals[] = {"I", "II", "III", "IV"};
    for (UINT id = 0; id < 8; ++id) {
        SCOPED_TRACE(id);
        WAVEINCAPSA in{};
        WAVEOUTCAPSA out{};
        ASSERT_EQ(waveInGetDevCapsA(id, &in, sizeof in), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutGetDevCapsA(id, &out, sizeof out), MMSYSERR_NOERROR);
        // Ids run card by card with the analog device first: id 5 is odd, so digital, and 5 / 2 =
        // 2 picks the numeral "III".
        bool analog = id % 2 == 0;
        EXPECT_EQ(in.wMid, 613);
        EXPECT_EQ(out.wMid, 613);
        EXPECT_EQ(in.wPid, analog ? 23 : 25);
        EXPECT_EQ(out.wPid, analog ? 24 : 26);
        for (std::string name : {std::string(in.szPname), std::string(out.szPname)}) {
            // szPname has room for 32 characters including the terminator, so 31 is the longest
            // whole name.
            EXPECT_LE(name.size(), 31u);
            // The space before the numeral matters: "III" also ends with "I" and "II", so without
            // it card 3's name would pass for card 1's.
            EXPECT_TRUE(name.ends_with(std::string(" ") + numerals[id / 2])) << name;
            EXPECT_NE(name.find(analog ? "Analog" : "Digital"), std::string::npos) << name;
        }
        EXPECT_STRNE(in.szPname, out.szPname);
    }
}

TEST_F(WaveDevices, CapabilitiesCopyNoMoreThanTheGivenSize) {
    WAVEOUTCAPSA caps;
    // The fill pattern makes bytes that the call leaves alone recognisable. The maker and product
    // ids are two 16-bit words, so a size of 4 ends just before vDriverVersion, which must still
    // hold the pattern.
    std::memset(&caps, 0x7E, sizeof caps);
    ASSERT_EQ(waveOutGetDevCapsA(0, &caps, 4), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.wMid, 613);
    EXPECT_EQ(caps.vDriverVersion, 0x7E7E7E7Eu);
    // Two cards have the ids 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(waveOutGetDevCapsA(4, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveInGetDevCapsA(0, nullptr, sizeof(WAVEINCAPSA)), MMSYSERR_INVALPARAM);
}

TEST_F(WaveDevices, OnlyTheControlFormatOpensAControlHandle) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; their auto
        // parameter takes its type from this signature.
        void (*change)(zorvtest::FormatWithExtra&);
    };
    // Each case spoils one field of a format that is otherwise accepted, so a refusal can only
    // come from that field. A new check on the format belongs here as a row of its own.
    const Case cases[] = {
        {"rate", [](auto& f) { f.format.nSamplesPerSec = 48000; }},
        {"bytes per second", [](auto& f) { f.format.nAvgBytesPerSec = 192000; }},
        {"channels", [](auto& f) { f.format.nChannels = 1; }},
        {"bits", [](auto& f) { f.format.wBitsPerSample = 8; }},
        {"alignment", [](auto& f) { f.format.nBlockAlign = 2; }},
        {"tag", [](auto& f) { f.format.wFormatTag = 3; }},
        {"no extra bytes", [](auto& f) { f.format.cbSize = 0; }},
        {"other extra bytes", [](auto& f) { f.extra[3] = 'X'; }},
    };
    for (bool input : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            zorvtest::FormatWithExtra format;
            c.change(format);
            zorvtest::Control control;
            EXPECT_EQ(Open(input, 0, control, format), WAVERR_BADFORMAT);
        }
    }
}

TEST_F(WaveDevices, AFailureMadeForOpensFailsOnlyThatDeviceOfThatCard) {
    // Setting keys count cards from 1 while DeviceId counts from 0, so "2." here is DeviceId(1,
    // true) = 2. The value is the very result code that the open returns, and setting it to 0
    // below ends the failure.
    machine.Set("2.fail_open.analog_in", "4");
    zorvtest::Control control;
    EXPECT_EQ(Open(true, DeviceId(1, true), control), 4u);
    EXPECT_EQ(Open(false, DeviceId(1, true), control), MMSYSERR_NOERROR) << "the analog output";
    EXPECT_EQ(Open(true, DeviceId(1, false), control), MMSYSERR_NOERROR) << "the digital input";
    EXPECT_EQ(Open(true, DeviceId(0, true), control), MMSYSERR_NOERROR) << "card 1";
    machine.Set("2.fail_open.analog_in", "0");
    EXPECT_EQ(Open(true, DeviceId(1, true), control), MMSYSERR_NOERROR);
}

TEST_F(WaveDevices, SeveralControlHandlesOnOneDeviceAreIndependent) {
    // OpenControl also keeps a copy of each handle and closes it in TearDown. Closing a handle
    // early in a test is fine, since the second close only answers MMSYSERR_INVALHANDLE, as
    // checked below.
    zorvtest::Control a = OpenControl(false, 0, true), b = OpenControl(false, 0, true);
    EXPECT_NE(a.handle, b.handle);
    zorvtest::Block block(4);
    EXPECT_EQ(a.Close(), MMSYSERR_NOERROR);
    EXPECT_EQ(a.Send(DRV_USER + 0x11, block.address), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(a.Close(), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(b.Send(DRV_USER + 0x11, block.address), MMSYSERR_NOERROR);
}

TEST_F(WaveDevices, BogusHandlesAreInvalid) {
    zorvtest::Control in = OpenControl(true, 0, true);
    // The handle is live but belongs to an input, so the output functions must refuse it: a handle
    // counts only for its own direction.
    EXPECT_EQ(waveOutMessage(HWAVEOUT{in.handle}, DRV_USER + 0x07, 0, 0), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveOutClose(HWAVEOUT{in.handle}), MMSYSERR_INVALHANDLE);
    for (DWORD bogus : {0u, 1u, 0xFFFFFFFFu, in.handle + 1000}) {
        EXPECT_EQ(waveInMessage(HWAVEIN{bogus}, DRV_USER + 0x38, 0, 0), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveInClose(HWAVEIN{bogus}), MMSYSERR_INVALHANDLE);
    }
    // The close message cannot be slipped in through waveInMessage. The handle must survive the
    // attempt, which the accepted message on the next line shows.
    EXPECT_EQ(waveInMessage(HWAVEIN{in.handle}, WIDM_CLOSE, 0, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(in.Send(DRV_USER + 0x38), MMSYSERR_NOERROR);
}

TEST_F(WaveDevices, OpenChecksItsArguments) {
    zorvtest::FormatWithExtra format;
    HWAVEOUT out;
    // With two cards, 4 is the first id past the last device. Each call here has one wrong
    // argument, so each result code belongs to a single check.
    EXPECT_EQ(waveOutOpen(&out, 4, &format.format, 0, 0, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format.format, 0, 0, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutOpen(&out, 0, nullptr, 0, 0, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(nullptr, 0, &format.format, 0, 0, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(&out, 0, &format.format, 0, 0, 0x80000000), MMSYSERR_INVALFLAG);
    // The two callback kinds fail differently: a function callback is not supported at all, while
    // a window callback is refused for this handle value.
    EXPECT_EQ(waveOutOpen(&out, 0, &format.format, 0x1234, 0, CALLBACK_FUNCTION), MMSYSERR_NOTSUPPORTED);
    EXPECT_EQ(waveOutOpen(&out, 0, &format.format, 0x7777, 0, CALLBACK_WINDOW), MMSYSERR_INVALPARAM);
    // A query opens nothing, so it may pass no place for the handle, which a real open may not. It
    // still checks the format, as the last case shows.
    EXPECT_EQ(waveOutOpen(nullptr, 0, &format.format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    format.format.cbSize = 0;
    EXPECT_EQ(waveOutOpen(nullptr, 0, &format.format, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
}

TEST_F(WaveDevices, TheLoadedDriverFileIsInUse) {
    // Asking for the device count first gets the driver loaded, so the file is in use by the time
    // the delete is tried.
    ASSERT_GT(waveOutGetNumDevs(), 0u);
    EXPECT_FALSE(DeleteFileA("C:\\WINDOWS\\SYSTEM\\zorv7.drv"));
}

struct IniCase {
    const char* drivers;
    UINT devices; // wave-out devices of the machine's two cards
};

// The parameter is mixed in through WithParamInterface because testing::TestWithParam would bring
// in testing::Test a second time beside the one under WaveTest.
class WaveDriverList : public zorvtest::WaveTest, public testing::WithParamInterface<IniCase> {};

TEST_P(WaveDriverList, DevicesComeFromTheWaveDriversThatExistAndLoad) {
    // Both files must be complete before the device count is asked for. Each stream is a
    // temporary, so it is flushed and closed at the end of its own statement.
    std::ofstream(machine.windows() / "system.ini", std::ios::binary) << "[drivers]\r\n"
                                                                      << GetParam().drivers;
    // This file exists but is no driver that can load, unlike missing.drv, which does not exist at
    // all. Both must add no devices and must not keep a later entry from loading.
    std::ofstream(machine.system() / "sb16.drv", std::ios::binary) << "a driver of another card\r\n";
    EXPECT_EQ(waveOutGetNumDevs(), GetParam().devices);
}

// Two cards with two outputs each make 4. The driver listed twice still gives 4, not 8, names
// match in any letter case, and an entry under the midi key adds no wave devices.
INSTANTIATE_TEST_SUITE_P(SystemIni, WaveDriverList,
                         testing::Values(IniCase{"WAVE=ZORV7.DRV\r\n", 4}, IniCase{"wave1=zorv7.drv\r\n", 4},
                                         IniCase{"wave=sb16.drv\r\nwave2=Zorv7.drv\r\n", 4},
                                         IniCase{"wave=zorv7.drv\r\nwave1=ZORV7.DRV\r\n", 4},
                                         IniCase{"wave=sb16.drv\r\n", 0}, IniCase{"wave=missing.drv\r\n", 0},
                                         IniCase{"midi=zorv7.drv\r\n", 0}));

} // namespace
