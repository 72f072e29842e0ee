// Control opens and 16-bit blocks on a machine with virtual cards, for the tests of the wave side.
#pragma once

#include <cstring>
#include <gtest/gtest.h>

#include "platform/win/winmm.h"
#include "platform/win/wow16.h"
#include "tests/support/card_machine.h"
#include "tests/support/control_format.h"

namespace zorvtest {

// A control handle of either direction; closed at the end when still open.
struct Control {
    bool input = false;
    win::DWORD handle = 0;

    win::MMRESULT Send(win::UINT msg, win::DWORD_PTR p1 = 0) const {
        return input ? win::waveInMessage(win::HWAVEIN{handle}, msg, p1, 0)
                     : win::waveOutMessage(win::HWAVEOUT{handle}, msg, p1, 0);
    }
    win::MMRESULT Close() const {
        return input ? win::waveInClose(win::HWAVEIN{handle}) : win::waveOutClose(win::HWAVEOUT{handle});
    }
};

// A zero-initialised block and its flat bytes.
struct Block {
    explicit Block(win::DWORD size) : size(size) {
        address = win::WOWGlobalAllocLock16(win::GMEM_ZEROINIT, size, nullptr);
        bytes = static_cast<win::BYTE*>(win::WOWGetVDMPointer(address, size, win::TRUE));
    }
    ~Block() { win::WOWGlobalUnlockFree16(address); }
    win::DWORD Word(int index = 0) const {
        win::DWORD value;
        std::memcpy(&value, bytes + 4 * index, 4);
        return value;
    }
    void SetWord(int index, win::DWORD value) const { std::memcpy(bytes + 4 * index, &value, 4); }

    win::DWORD size;
    win::DWORD address = 0;
    win::BYTE* bytes = nullptr;
};

class WaveTest : public testing::Test {
protected:
    explicit WaveTest(int cards = 2) : machine(cards) {}

    // Device ids of the one driver: card by card, analog before digital.
    static win::UINT DeviceId(int card, bool analog) { return win::UINT(card * 2 + (analog ? 0 : 1)); }

    static win::MMRESULT Open(bool input, win::UINT id, Control& control,
                              const FormatWithExtra& format = {}) {
        control.input = input;
        win::MMRESULT result;
        if (input) {
            win::HWAVEIN in;
            result = win::waveInOpen(&in, id, &format.format, 0, 0, 0);
            control.handle = in.value;
        } else {
            win::HWAVEOUT out;
            result = win::waveOutOpen(&out, id, &format.format, 0, 0, 0);
            control.handle = out.value;
        }
        return result;
    }
    Control OpenControl(bool input, int card, bool analog) {
        Control control;
        EXPECT_EQ(Open(input, DeviceId(card, analog), control), win::MMSYSERR_NOERROR);
        opened_.push_back(control);
        return control;
    }
    void TearDown() override {
        for (const auto& control : opened_)
            control.Close();
    }

    CardMachine machine;

private:
    std::vector<Control> opened_;
};

} // namespace zorvtest
