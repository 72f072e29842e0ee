/*
 * Keeps menus as lists of entries in one table, keyed by handle number and guarded by menusMutex.
 * The public calls take the lock, resolve the handle with FindMenu and, where they need one item,
 * find it with FindEntry. System menus live in the same table, tagged with their window, and are
 * made on the first GetSystemMenu call. ChooseSystemMenuEntry turns a picked entry into a
 * WM_SYSCOMMAND message.
 */
#include "platform/win/menus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win/errors.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace win {

namespace {

struct Menu {
    std::vector<MenuEntry> entries;
    // Null for menus from CreatePopupMenu.
    HWND systemMenuOf;
};

std::mutex menusMutex;
std::map<std::uint32_t, Menu> menus;
std::uint32_t nextMenu = 0x00020010;

// The caller holds menusMutex, and the pointer is good only until the menu is erased or the lock
// released.
Menu* FindMenu(HMENU menu) {
    auto it = menus.find(menu.value);
    if (!menu || it == menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// Positions count separators, but a search by id passes over them, since they are stored with id
// 0. Ids compare by their low 16 bits, so 0x1F060 finds 0xF060. The pointer goes stale once the
// entries vector changes. A missing item leaves the last error alone.
MenuEntry* FindEntry(Menu& menu, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION)
        return item < menu.entries.size() ? &menu.entries[item] : nullptr;
    auto it = std::find_if(menu.entries.begin(), menu.entries.end(), [&](const MenuEntry& e) {
        return !(e.flags & MF_SEPARATOR) && (e.id & 0xFFFF) == (item & 0xFFFF);
    });
    return it == menu.entries.end() ? nullptr : &*it;
}

// The default entries of a window's system menu, by its style.
std::vector<MenuEntry> DefaultSystemMenu(HWND hwnd) {
    DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    DWORD exStyle = DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE));
    // Windows with a dialog frame get just these two entries, whatever their other styles.
    if (exStyle & WS_EX_DLGMODALFRAME)
        return {{SC_MOVE, "&Move", 0}, {SC_CLOSE, "&Close\tAlt+F4", 0}};
    // Graying reflects the style at the moment the menu is made; a later style change does not
    // update an existing menu.
    bool restorable = style & (WS_MINIMIZE | WS_MAXIMIZE);
    return {
        {SC_RESTORE, "&Restore", restorable ? 0 : MF_GRAYED},
        {SC_MOVE, "&Move", 0},
        {SC_SIZE, "&Size", (style & WS_THICKFRAME) ? 0 : MF_GRAYED},
        {SC_MINIMIZE, "Mi&nimize", (style & WS_MINIMIZEBOX) ? 0 : MF_GRAYED},
        {SC_MAXIMIZE, "Ma&ximize", (style & WS_MAXIMIZEBOX) ? 0 : MF_GRAYED},
        {0, "", MF_SEPARATOR},
        {SC_CLOSE, "&Close\tAlt+F4", 0},
    };
}

// The caller holds menusMutex, which guards nextMenu as well as the table. Handles go up in steps
// of 4: 0x00020010, then 0x00020014.
HMENU NewMenu(std::vector<MenuEntry> entries, HWND systemMenuOf) {
    HMENU handle{nextMenu};
    nextMenu += 4;
    menus[handle.value] = Menu{std::move(entries), systemMenuOf};
    return handle;
}

// Walks the whole table under the caller's lock. Popup menus carry a null window, so hwnd must be
// a real one.
HMENU SystemMenuHandle(HWND hwnd) {
    for (auto& [id, menu] : menus)
        if (menu.systemMenuOf == hwnd)
            return HMENU{id};
    return nullptr;
}

} // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!IsWindow(hwnd))
        return nullptr;
    // Built before the lock is taken, so the window queries run without menusMutex held.
    auto defaults = DefaultSystemMenu(hwnd);
    std::lock_guard lock(menusMutex);
    HMENU existing = SystemMenuHandle(hwnd);
    // Reverting only drops the changed menu and returns null; the next call without revert builds
    // the defaults under a new handle.
    if (revert) {
        if (existing)
            menus.erase(existing.value);
        return nullptr;
    }
    return existing ? existing : NewMenu(std::move(defaults), hwnd);
}

HMENU CreatePopupMenu() {
    std::lock_guard lock(menusMutex);
    return NewMenu({}, nullptr);
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(menusMutex);
    if (!FindMenu(menu))
        return FALSE;
    menus.erase(menu.value);
    return TRUE;
}

void DestroySystemMenuOf(HWND hwnd) {
    std::lock_guard lock(menusMutex);
    if (HMENU menu = SystemMenuHandle(hwnd))
        menus.erase(menu.value);
}

BOOL AppendMenuA(HMENU handle, UINT flags, UINT_PTR id, LPCSTR text) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    if (!menu)
        return FALSE;
    bool separator = flags & MF_SEPARATOR;
    // Only these four state bits are stored, so lookup bits such as MF_BYPOSITION never show up in
    // GetMenuState. A separator loses its id and text.
    menu->entries.push_back({separator ? 0 : UINT(id), separator || !text ? "" : text,
                             flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)});
    return TRUE;
}

BOOL ModifyMenuA(HMENU handle, UINT position, UINT flags, UINT_PTR newId, LPCSTR text) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    // The same flags choose how position is read and become the new state. The entry is replaced
    // whole, so a check mark is lost unless MF_CHECKED is passed again.
    MenuEntry* entry = menu ? FindEntry(*menu, position, flags) : nullptr;
    if (!entry)
        return FALSE;
    bool separator = flags & MF_SEPARATOR;
    *entry = {separator ? 0 : UINT(newId), separator || !text ? "" : text,
              flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)};
    return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    MenuEntry* entry = menu ? FindEntry(*menu, position, flags) : nullptr;
    if (!entry)
        return FALSE;
    // The pointer's distance from the first element is the index to erase; later entries move down
    // by one position.
    menu->entries.erase(menu->entries.begin() + (entry - menu->entries.data()));
    return TRUE;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT check) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    MenuEntry* entry = menu ? FindEntry(*menu, item, check) : nullptr;
    if (!entry)
        return 0xFFFFFFFF;
    // Returns 0 or MF_CHECKED, which keeps an unchecked entry distinct from the 0xFFFFFFFF of a
    // missing one.
    DWORD previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

int GetMenuItemCount(HMENU handle) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    return menu ? int(menu->entries.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || size_t(position) >= menu->entries.size())
        return 0xFFFFFFFF;
    // A separator yields its stored id, 0.
    return menu->entries[size_t(position)].id;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    MenuEntry* entry = menu ? FindEntry(*menu, item, flags) : nullptr;
    return entry ? entry->flags : 0xFFFFFFFF;
}

int GetMenuStringA(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    MenuEntry* entry = menu ? FindEntry(*menu, item, flags) : nullptr;
    if (!entry)
        return 0;
    // Without a usable buffer the result is the full length, not counting the final zero, so a
    // caller can size one.
    if (!buffer || size <= 0)
        return int(entry->text.size());
    // One byte is kept for the final zero: "&Restore" with size 5 copies "&Res" and returns 4.
    size_t n = std::min(entry->text.size(), size_t(size - 1));
    std::memcpy(buffer, entry->text.data(), n);
    buffer[n] = 0;
    return int(n);
}

std::vector<MenuEntry> MenuEntries(HMENU handle) {
    std::lock_guard lock(menusMutex);
    Menu* menu = FindMenu(handle);
    // Returns a copy, which the caller can read after the lock is gone.
    return menu ? menu->entries : std::vector<MenuEntry>{};
}

bool ChooseSystemMenuEntry(HWND hwnd, int index) {
    // Works on a copy so that menusMutex is free during SendMessageA; a window procedure that
    // calls a menu function would otherwise block on it. A window that is gone gives a null menu,
    // no entries and false.
    auto entries = MenuEntries(GetSystemMenu(hwnd, FALSE));
    if (index < 0 || size_t(index) >= entries.size())
        return false;
    const MenuEntry& entry = entries[size_t(index)];
    // Index 5 of the full default menu is the separator and is refused; index 6 is Close.
    if (entry.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))
        return false;
    SendMessageA(hwnd, WM_SYSCOMMAND, entry.id & 0xFFFF, 0);
    return true;
}

} // namespace win
