/*
 * Runs the manager from the first driver call to the removal of the tray icon. RunManager goes on
 * only if the driver reports that it is up; it then loads the icon, creates the forms and pumps
 * messages until another unit sets TerminateApp. The tray record is built from the loaded icon and
 * the control window's handle, so both must exist before it.
 */
#include "shell/startup.h"

#include <algorithm>
#include <string_view>

#include "driverlink/config_call.h"
#include "driverlink/error_box.h"
#include "platform/vcl/application.h"
#include "platform/win/icons.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "shell/main_form.h"

namespace shell {

std::int32_t DriverLinkEnabled = 0;
win::HICON MixerIcon;

namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kNoCard = 0;
constexpr std::int32_t kWrongKernelModule = -27;
constexpr std::int32_t kSilentFailure = -17;
constexpr std::string_view kTrayTip = "Einstellungen für Zorv 7";

win::NOTIFYICONDATAA TrayIconRecord() {
    win::NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = MixControlWnd->Handle();
    data.uID = 0;
    data.uFlags = win::NIF_MESSAGE | win::NIF_ICON | win::NIF_TIP;
    data.uCallbackMessage = UM_TRAYNOTIFY;
    data.hIcon = MixerIcon;
    // The copy brings no terminating null; the zeroed record supplies it.
    std::copy(kTrayTip.begin(), kTrayTip.end(), data.szTip);
    return data;
}

} // namespace

void CheckDriverStates(const driverlink::DriverStates& states) {
    std::int32_t code = states.Overall;
    // This code is reported alone, without the states of the cards.
    if (code == kWrongKernelModule) {
        driverlink::ShowDriverError(0, code);
        return;
    }
    if (code == kSilentFailure)
        return;
    // An overall code equal to card 1's is left to the loop below, which reports it with the
    // card's number: -5 and -5 give one report, not two.
    if (code != kUp && code != states.CardState[0])
        driverlink::ShowDriverError(0, code);
    for (int card = 0; card < int(states.CardState.size()) && states.CardState[card] != kNoCard; ++card)
        driverlink::ShowDriverError(card + 1, states.CardState[card]);
}

void RunManager() {
    DriverLinkEnabled = 1;
    driverlink::DriverStates states{};
    // The exchange itself failing (rundll.exe or the driver not starting, the wait running out) is
    // reported, not taken for a quiet "no driver": the user would otherwise see nothing at all.
    if (!driverlink::CallDriverConfig(DriverLinkEnabled, driverlink::kGetStates, &states, sizeof(states))) {
        win::MessageBoxA(nullptr, kNoDriverText, kNoDriverCaption, win::MB_OK | win::MB_ICONERROR);
        return;
    }
    CheckDriverStates(states);
    if (states.Overall != kUp)
        return;

    MixerIcon = win::LoadIconA(win::GetModuleHandleA(nullptr), "MIXERICON");
    vcl::Application->CreateForm(frmMain);
    vcl::Application->CreateForm(MixControlWnd);
    vcl::Application->CreateForm(AboutBox);

    win::NOTIFYICONDATAA trayIcon = TrayIconRecord();
    // TerminateApp may already be set while the forms are created; the icon is then never added.
    if (!TerminateApp && win::Shell_NotifyIconA(win::NIM_ADD, &trayIcon)) {
        do
            vcl::Application->HandleMessage();
        while (!TerminateApp);
        // The record holds its own copy of the window handle, so this works even after
        // PrepareCardRemoval has freed the control window.
        win::Shell_NotifyIconA(win::NIM_DELETE, &trayIcon);
    }
    win::DestroyIcon(MixerIcon);
    MixerIcon = {};
}

} // namespace shell
