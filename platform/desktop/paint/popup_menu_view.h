// A popup menu as the screen shows it (the system menu of a window): entries with check marks,
// separators, greyed entries, and the highlighted entry under the mouse.
#pragma once

#include <vector>

#include "platform/desktop/paint/painter.h"
#include "platform/win/menus.h"

namespace desktop {

struct PopupMenuView {
    win::HWND owner;
    std::vector<win::MenuEntry> entries;
    Rect rect;
    std::vector<Rect> items; // one per entry, screen coordinates
    int hot = -1;
};

// Lays the menu out with its top-left corner at `at`, kept on a screen of that size.
PopupMenuView LayoutPopupMenu(win::HWND owner, std::vector<win::MenuEntry> entries, Point at, int screenWidth,
                              int screenHeight);
// The entry under a screen point, or -1 (separators included: choosing them does nothing).
int PopupMenuEntryAt(const PopupMenuView& menu, Point screen);
void PaintPopupMenu(Painter& p, const PopupMenuView& menu);

} // namespace desktop
