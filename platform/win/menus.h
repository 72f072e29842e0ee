// Menus, above all a window's system menu: each window gets its own modifiable copy of the default
// entries on the first GetSystemMenu(hwnd, FALSE). Choosing an entry sends WM_SYSCOMMAND with the
// entry's identifier (16 bits, as menu identifiers are on the programs' platform).
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU GetSystemMenu(HWND hwnd, BOOL revert);
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check); // previous state, or 0xFFFFFFFF
int GetMenuItemCount(HMENU menu);                       // -1 for an invalid menu
UINT GetMenuItemID(HMENU menu, int position);           // 0xFFFFFFFF when none
UINT GetMenuState(HMENU menu, UINT item, UINT flags);   // 0xFFFFFFFF when none
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);

struct MenuEntry {
    UINT id;
    std::string text;
    UINT flags; // MF_CHECKED, MF_GRAYED, MF_SEPARATOR ...
};

// The entries of a menu, top to bottom (empty for an invalid menu).
std::vector<MenuEntry> MenuEntries(HMENU menu);

// What choosing entry index of the window's system menu does: WM_SYSCOMMAND with its identifier.
// False when there is no such enabled, non-separator entry.
bool ChooseSystemMenuEntry(HWND hwnd, int index);

// Internal: drops the system menu of a destroyed window.
void DestroySystemMenuOf(HWND hwnd);

} // namespace win
