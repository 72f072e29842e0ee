// zorv7ui started headless on the test's machine and driven through its automation socket, as a
// person at the screen would: wait for a box, read what the progress window shows, answer.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/running_program.h"

namespace uninstalltest {

// What the progress window shows.
struct Progress {
    std::string action; // lbAction's caption
    int position = 0;   // ProgressBar's
    bool operator==(const Progress&) const = default;
};

class RunningUninstaller {
public:
    RunningUninstaller() : program_("zorv7ui") {}

    // The open box, once one is ({} when the program ends first): caption, text, flags, buttons.
    nlohmann::json WaitForBox() { return program_.WaitForBox(); }
    // Answers the open box and waits until it has gone.
    void Answer(const std::string& button) { program_.Answer(button); }
    // The progress window as the windows request lists it, or nothing while there is none.
    std::optional<Progress> ProgressWindow();
    // The program's exit code, once it has ended.
    int WaitForExit() { return program_.WaitForExit(); }

private:
    zorvtest::RunningProgram program_;
};

// Makes the machine of the test (ZORV_PREFIX) with the built zorvctl; bare without the driver.
void CreateMachine(bool bare = false);

} // namespace uninstalltest
