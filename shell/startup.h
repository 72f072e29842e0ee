// The manager's start-up: ask the driver whether it came up, report what went wrong, create the
// long-lived forms, put the icon into the tray and pump messages until TerminateApp is set.
#pragma once

#include "driverlink/config_records.h"

namespace shell {

// Shows the driver's messages for the states, the overall code first where it differs from card 1's,
// then each card's up to the first card that is not there.
void CheckDriverStates(const driverlink::DriverStates& states);

// The whole run of the manager inside the application object; returns when the manager ends.
void RunManager();

} // namespace shell
