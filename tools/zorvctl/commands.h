// The verbs of zorvctl, one registration function per group, each in its own file.
#pragma once

#include <CLI/CLI.hpp>

namespace zorvctl {

// A verb's action sets the process exit code here (0 = success).
int& ExitCode();

} // namespace zorvctl
