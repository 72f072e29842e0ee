/*
 * Runs a program between the start and stop of the screen, with the automation endpoint brought up
 * second and taken down first.
 */
#include "platform/desktop/program_main.h"

#include <exception>
#include <iostream>
#include <memory>

#include "platform/desktop/automation/automation_endpoint.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/machine.h"

namespace desktop {

int RunProgram(const char* name, const std::function<void()>& program) {
    win::RequireMachine(name);
    std::unique_ptr<AutomationEndpoint> automation;
    try {
        Screen::Start();
        try {
            automation = std::make_unique<AutomationEndpoint>();
        } catch (...) {
            // The outer handler only reports and returns, so a screen already started has to be
            // stopped before the exception reaches it.
            Screen::Stop();
            throw;
        }
    } catch (const std::exception& e) {
        std::cerr << name << ": cannot start the screen: " << e.what() << "\n";
        return 1;
    }
    try {
        program();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    }
    automation.reset();
    Screen::Stop();
    return 0;
}

} // namespace desktop
