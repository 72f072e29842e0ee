/*
 * Takes the user through a series of gates, each of which can end the run before the removal form
 * opens. It shares globals with that form: DirPath is set here first, and RebootRequested is read
 * back once the message loop has ended.
 */
#include "uninstaller/program.h"

#include "platform/vcl/application.h"
#include "platform/win/exit_windows.h"
#include "platform/win/files.h"
#include "platform/win/msgbox.h"
#include "uninstaller/constants.h"
#include "uninstaller/files.h"
#include "uninstaller/progress_form.h"

namespace uninstaller {

namespace {

// Deleting the driver's main file is the check: a loaded driver keeps it in use. A missing file passes.
bool DriverInUse() {
    // DirPath must already hold the system directory.
    std::string driver = DirPath + "\\" + std::string(DriverFileName);
    return FileExists(driver) && !win::DeleteFileA(driver.c_str());
}

} // namespace

void RunUninstaller() {
    RebootRequested = false;
    vcl::TApplication application;
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Zorv 7 Deinstallation");
    // "No" is the default button, and any answer but "Yes" leaves before anything is changed.
    if (vcl::Application->MessageBox("This program will remove all Zorv 7 software components from your "
                                     "computer.\r\nDo you want to proceed?",
                                     "Warning",
                                     win::MB_YESNO | win::MB_DEFBUTTON2 | win::MB_ICONSTOP) != win::IDYES)
        return;
    DirPath = SystemDirectory();
    // Once this check passes, the driver file is already deleted, before the form starts its own
    // steps.
    if (DriverInUse()) {
        vcl::Application->MessageBox("Zorv 7 Drivers are still in use. First please deactivate or remove all "
                                     "Zorv 7 devices from the Device Manager or start Windows in SAFE MODE.",
                                     "Error", win::MB_OK | win::MB_ICONSTOP);
        return;
    }
    vcl::Application->CreateForm(frmMain);
    vcl::Application->Run();
    frmMain = nullptr; // freed with the application, below
    // EWX_FORCE closes programs without letting them object, so unsaved work can be lost.
    if (RebootRequested)
        win::ExitWindowsEx(win::EWX_REBOOT | win::EWX_FORCE, 0);
}

} // namespace uninstaller
