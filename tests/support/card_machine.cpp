/*
 * Installs the virtual card driver on a temporary machine and gives tests access to its trace and
 * state. The constructor registers the driver in this process, points ZORV_BIN_DIR at the build's
 * programs and then writes the files and the cards' state. That variable belongs to the whole
 * process, so the destructor puts it back.
 */
#include "tests/support/card_machine.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/win/process_start.h"
#include "virtualcard/card_control.h"
#include "virtualcard/installation.h"
#include "virtualcard/state_store.h"
#include "virtualcard/trace.h"
#include "virtualcard/wave_driver.h"

namespace zorvtest {

CardMachine::CardMachine(int cards) {
    virtualcard::RegisterWaveDriver();
    // Whether it was set is kept apart from its value, so that the destructor can unset it again
    // instead of leaving it empty.
    if (const char* dir = std::getenv("ZORV_BIN_DIR")) {
        previousBinDir_ = dir;
        hadBinDir_ = true;
    }
    ::setenv("ZORV_BIN_DIR", ZORV_TEST_BIN_DIR, 1);
    std::ofstream(windows() / "system.ini", std::ios::binary)
        << "[boot]\r\nshell=Explorer.exe\r\n\r\n"
        << "[drivers]\r\nWave=zorv7.drv\r\nmidi=mmsystem.dll\r\n";
    if (!virtualcard::WriteDriverFile(system() / "Zorv7.DRV") ||
        !win::CreateProgramStub(windows() / "rundll.exe", "rundll") ||
        !virtualcard::CreateInitialState(root(), cards))
        throw std::runtime_error("cannot install the virtual card in " + root().string());
}

CardMachine::~CardMachine() {
    if (hadBinDir_)
        ::setenv("ZORV_BIN_DIR", previousBinDir_.c_str(), 1);
    else
        ::unsetenv("ZORV_BIN_DIR");
}

std::vector<nlohmann::ordered_json> CardMachine::TraceLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(virtualcard::Trace(root()).Text());
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

void CardMachine::ClearTrace() const {
    virtualcard::Trace(root()).Clear();
}

virtualcard::CardsState CardMachine::State() const {
    return virtualcard::StateStore(root()).Current();
}

void CardMachine::Set(const std::string& key, const std::string& value) const {
    std::string error;
    // Returning false keeps a refused setting out of the store. If the update fails with no error
    // text, the setting was accepted but the state could not be written.
    bool stored = virtualcard::StateStore(root()).Update([&](virtualcard::CardsState& state) {
        error = virtualcard::ApplyCardSetting(state, key, value);
        return error.empty();
    });
    if (!stored)
        throw std::runtime_error("card control: " + (error.empty() ? "cannot write the state" : error));
}

} // namespace zorvtest
