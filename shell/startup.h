// The manager's start-up: ask the driver whether it came up, report what went wrong, create the
// long-lived forms, put the icon into the tray and pump messages until TerminateApp is set.
#pragma once

#include <cstdint>

#include "driver/config_records.h"
#include "platform/win/types.h"

namespace shell {

// The first argument of every DriverConfig call; 1 from the start of RunManager on.
extern std::int32_t DriverLinkEnabled;
// The program's icon "MIXERICON": the tray icon and the icon of the control and mixer windows.
extern win::HICON MixerIcon;

// The tray icon's callback message, heard by the control window; lParam is the mouse message.
inline constexpr win::UINT UM_TRAYNOTIFY = 0x0400 + 102;

inline constexpr const char* kNoDriverText = "Zorv 7 Treiber konnte nicht geöffnet werden.";
inline constexpr const char* kNoDriverCaption = "Fehler";

// Shows the driver's messages for the states, the overall code first where it differs from card 1's,
// then each card's up to the first card that is not there.
void CheckDriverStates(const driver::DriverStates& states);

// The whole run of the manager inside the application object; returns when the manager ends.
void RunManager();

} // namespace shell
