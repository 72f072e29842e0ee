// The pass's initialisation-file steps: the driver's sections of system.ini and the applet line of
// control.ini.
#include "platform/vcl/ini_file.h"
#include "platform/vcl/string_list.h"
#include "platform/win/paths.h"
#include "uninstaller/constants.h"
#include "uninstaller/progress_form.h"
#include "uninstaller/text.h"

namespace uninstaller {

// Sections whose first word is the driver's word go, in any case: "Zorv7", "ZORV7 II", "zorv7 x";
// "Zorv7x" and "Zorv7.DRV" stay. A file that cannot be written raises the library's own error.
void TfrmMain::UpdateSystemIni() {
    ShowAction("Updating system.ini ... ");
    vcl::TIniFile ini("system.ini");
    vcl::TStringList sections;
    ini.ReadSections(sections);
    for (const std::string& section : sections.List())
        if (win::EqualNoCase(FirstWord(section), DriverSectionWord))
            ini.EraseSection(section);
    SetProgress(40);
}

void TfrmMain::UpdateControlIni() {
    ShowAction("Updating control.ini ... ");
    vcl::TIniFile ini("control.ini");
    ini.DeleteKey(std::string(AppletSection), std::string(AppletKey));
    SetProgress(60);
}

} // namespace uninstaller
