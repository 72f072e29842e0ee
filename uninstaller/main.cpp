// zorv7ui: takes the card driver's components off the machine.
#include "platform/desktop/program_main.h"
#include "uninstaller/program.h"

int main() {
    return desktop::RunProgram("zorv7ui", uninstaller::RunUninstaller);
}
