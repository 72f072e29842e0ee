/*
 * Reads the progress window from the running program's window list and makes the test's machine by
 * running zorvctl.
 */
#include "tests/uninstaller/running_uninstaller.h"

#include <gtest/gtest.h>

namespace uninstalltest {

using nlohmann::json;
using zorvtest::RunningProgram;

std::optional<Progress> RunningUninstaller::ProgressWindow() {
    json window = program_.Window("frmMain");
    if (window.is_null())
        return std::nullopt;
    const json* action = RunningProgram::FindControl(window["controls"], "lbAction");
    const json* bar = RunningProgram::FindControl(window["controls"], "ProgressBar");
    // Both controls must be listed; a window lacking either counts as no progress window, so
    // callers never get a half-filled Progress.
    if (action && bar)
        return Progress{(*action)["caption"], (*bar)["position"]};
    return std::nullopt;
}

void CreateMachine(bool bare) {
    std::vector<std::string> arguments = {"machine", "create", "--force"};
    if (bare)
        arguments.push_back("--bare");
    ASSERT_EQ(zorvtest::Zorvctl(arguments), 0);
}

} // namespace uninstalltest
