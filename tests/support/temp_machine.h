// A machine folder in a temporary directory for one test: sets ZORV_PREFIX to it while it lives,
// and removes it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace zorvtest {

class TempMachine {
public:
    // An empty machine: drive_c/WINDOWS/SYSTEM, registry/, hardware/ and run/ exist.
    TempMachine();
    ~TempMachine();
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path drive_c() const { return root_ / "drive_c"; }
    std::filesystem::path windows() const { return root_ / "drive_c" / "WINDOWS"; }
    std::filesystem::path system() const { return root_ / "drive_c" / "WINDOWS" / "SYSTEM"; }

private:
    std::filesystem::path root_;
    std::string previous_;
    bool hadPrevious_ = false;
};

} // namespace zorvtest
