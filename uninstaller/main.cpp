// zorv7ui: takes the card driver's components off the machine.
#include <exception>
#include <iostream>

#include "platform/desktop/screen.h"
#include "platform/win/machine.h"
#include "uninstaller/program.h"

int main() {
    win::RequireMachine("zorv7ui");
    try {
        desktop::Screen::Start();
    } catch (const std::exception& e) {
        std::cerr << "zorv7ui: cannot start the screen: " << e.what() << "\n";
        return 1;
    }
    try {
        uninstaller::RunUninstaller();
    } catch (const std::exception& e) {
        std::cerr << "zorv7ui: " << e.what() << "\n";
    }
    desktop::Screen::Stop();
    return 0;
}
