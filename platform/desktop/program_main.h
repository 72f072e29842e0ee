// The frame of a program's main function: the machine must exist, the screen and its automation
// socket come up before the program and go after it, and whatever escapes the program is said on
// stderr. The exit code is 0 once the program has run; 1 when the screen cannot start (no machine exits
// earlier, with its hint).
#pragma once

#include <functional>

namespace desktop {

int RunProgram(const char* name, const std::function<void()>& program);

} // namespace desktop
