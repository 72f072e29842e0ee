// The uninstaller as a program: confirmation, the check that the driver is not loaded, the progress
// window with the removal pass, and the restart. The entry point calls it once the machine and the
// screen are there; it makes and frees the application object itself.
#pragma once

namespace uninstaller {

void RunUninstaller();

} // namespace uninstaller
