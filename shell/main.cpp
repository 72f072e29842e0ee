// zorv795: the manager of the Zorv 7 cards, resident in the tray.
#include <exception>
#include <iostream>

#include "controls/register_controls.h"
#include "platform/desktop/screen.h"
#include "platform/vcl/application.h"
#include "platform/win/machine.h"
#include "shell/resources.h"
#include "shell/startup.h"

int main() {
    win::RequireMachine("zorv795");
    try {
        desktop::Screen::Start();
    } catch (const std::exception& e) {
        std::cerr << "zorv795: cannot start the screen: " << e.what() << "\n";
        return 1;
    }
    controls::RegisterControlClasses();
    shell::RegisterManagerResources();
    try {
        // Ending the application object frees every form it owns.
        vcl::TApplication application;
        vcl::Application->Initialize();
        vcl::Application->SetTitle("Zorv 7 Manager");
        shell::RunManager();
    } catch (const std::exception& e) {
        std::cerr << "zorv795: " << e.what() << "\n";
    }
    desktop::Screen::Stop();
    return 0;
}
