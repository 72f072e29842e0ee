// A temporary machine with the virtual card driver installed as its setup would leave it: system.ini
// naming zorv7.drv, the driver file, rundll.exe as a stub for the build's rundll, and the cards' state.
// The driver is built into the test's process, as a program that loads drivers does at start.
// Host programs come from the build's bin folder (ZORV_BIN_DIR) while it lives. Failures throw.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/temp_machine.h"
#include "virtualcard/state.h"

namespace zorvtest {

class CardMachine : public TempMachine {
public:
    explicit CardMachine(int cards = 1);
    ~CardMachine();

    // The driver trace, one object a line.
    std::vector<nlohmann::ordered_json> TraceLines() const; // keys in file order
    void ClearTrace() const;

    virtualcard::CardsState State() const;
    // Applies a card-control setting ("2.volume.analog_in", "0x12345678").
    void Set(const std::string& key, const std::string& value) const;

private:
    std::string previousBinDir_;
    bool hadBinDir_ = false;
};

} // namespace zorvtest
