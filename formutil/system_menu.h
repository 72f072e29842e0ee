// The extra entries of a window's system menu: one per check box of the window's option panel, an
// entry that shows or hides the panel, and " Info...". Each entry's identifier stands for its object
// (system_menu_ids.h).
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/win_control.h"
#include "platform/win/types.h"

namespace formutil {

// Appends to the system menu of panel's form: a separator; the panel's check boxes column by column
// from the left, top-down within a column (a box at Left 0, Top 0 and any box sharing another's
// place get no entry), each checked like its box; a separator when extraSeparator; a separator and
// " Fenstersteuerung anzeigen", checked while the panel is visible; a separator and " Info..." with
// infoId. Every call appends a full set. Returns the menu.
win::HMENU BuildSystemMenu(vcl::TWinControl* panel, win::UINT infoId, bool extraSeparator);

// Renames and re-checks the entry of a check box (its caption, its state) or of the option panel
// (visible or not). Null and other controls change nothing.
void UpdateSystemMenuEntry(vcl::TControl* control);

} // namespace formutil
