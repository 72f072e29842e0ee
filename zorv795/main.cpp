// zorv795: the manager of the Zorv 7 cards, resident in the tray.
#include "controls/register_controls.h"
#include "mixer/mixer_window_classes.h"
#include "platform/desktop/program_main.h"
#include "platform/vcl/application.h"
#include "settings/settings_dialog.h"
#include "shell/resources.h"
#include "shell/startup.h"
#include "shell/window_classes.h"
#include "virtualcard/wave_driver.h"
#include "zorv795/audio_control_describers.h"

int main() {
    virtualcard::RegisterWaveDriver();
    return desktop::RunProgram("zorv795", [] {
        controls::RegisterControlClasses();
        shell::RegisterManagerResources();
        mixer::RegisterMixerWindows();
        zorv795::RegisterAudioControlDescribers();
        shell::RegisterSettingsDialogClass(settings::CreateSettingsDialog);
        // Ending the application object frees every form it owns.
        vcl::TApplication application;
        vcl::Application->Initialize();
        vcl::Application->SetTitle("Zorv 7 Manager");
        shell::RunManager();
    });
}
