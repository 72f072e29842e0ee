// The manager's program-wide state: what the start-up, the tray loop, the control window, the hidden
// main form, the mixer windows and the settings dialog all reach. Each value is defined by the unit
// that owns it; card discovery's results stay with the driver link.
#pragma once

#include <cstdint>

#include "platform/vcl/form.h"
#include "platform/win/types.h"

namespace shell {

class TAboutBox;
class TfrmMain;
class TMixControlWnd;

// Ends the manager's message loop once the message being handled returns. Never cleared again.
extern bool TerminateApp;
// The first argument of every DriverConfig call; 1 from the start of RunManager on.
extern std::int32_t DriverLinkEnabled;
// The program's icon "MIXERICON": the tray icon and the icon of the control and mixer windows.
extern win::HICON MixerIcon;

// Posted by a closing mixer window or settings dialog to the control window; lParam is the form.
inline constexpr win::UINT UM_CHILDCLOSED = 0x0400 + 100;
// The tray icon's callback message, heard by the control window; lParam is the mouse message.
inline constexpr win::UINT UM_TRAYNOTIFY = 0x0400 + 102;
// The box of a driver that cannot be reached, at start-up and when the control window finds no card.
inline constexpr const char* kNoDriverText = "Zorv 7 Treiber konnte nicht geöffnet werden.";
inline constexpr const char* kNoDriverCaption = "Fehler";
// The settings store of the control window and the mixer windows.
inline constexpr const char* kSettingsStore = "zorv7mix.ini";

// The long-lived forms, created by RunManager.
extern TfrmMain* frmMain;
extern TMixControlWnd* MixControlWnd;
extern TAboutBox* AboutBox;

// The windows the control window opened, null while closed.
extern vcl::TForm* AnalogInputsWindow;
extern vcl::TForm* DigitalInputsWindow;
extern vcl::TForm* AnalogOutputsWindow;
extern vcl::TForm* DigitalOutputsWindow;
extern vcl::TForm* SettingsDialog;

} // namespace shell
