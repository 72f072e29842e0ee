/*
 * Runs a program between the screen's start and stop, on the calling thread.
 */
#include "platform/desktop/screen/program_main.h"

#include <exception>
#include <iostream>

#include "platform/desktop/screen/screen.h"
#include "platform/win/machine.h"

namespace desktop {

int RunProgram(const char* name, const std::function<void()>& program) {
    win::RequireMachine(name);
    try {
        Screen::Start();
    } catch (const std::exception& e) {
        std::cerr << name << ": cannot start the screen: " << e.what() << "\n";
        return 1;
    }
    // A std::exception from the program ends here with a message, so that Stop still runs; only a
    // failed start returns 1.
    try {
        program();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    }
    Screen::Stop();
    return 0;
}

} // namespace desktop
