// The taskbar notification area: Shell_NotifyIconA with the 88-byte ANSI record. Mouse notices reach
// an icon's window as its callback message, wParam the icon's identifier and lParam the mouse message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct NOTIFYICONDATAA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[64];
};
static_assert(sizeof(NOTIFYICONDATAA) == 88);

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;
inline constexpr UINT NIF_MESSAGE = 1;
inline constexpr UINT NIF_ICON = 2;
inline constexpr UINT NIF_TIP = 4;

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);

struct TrayIcon {
    HWND hwnd;
    UINT id;
    UINT callbackMessage;
    HICON icon;
    std::string tip;
};

// The icons in the tray, in the order they were added.
std::vector<TrayIcon> TrayIcons();

// A mouse message (WM_LBUTTONDBLCLK ...) on an icon: posts the icon's callback message to its window.
bool SendTrayMouse(HWND hwnd, UINT id, UINT mouseMessage);

// The screen's part: told whenever the tray changes.
void SetTrayObserver(std::function<void()> changed);
// Counts the tray's changes, so that a reader can tell that nothing changed since it last looked.
std::uint64_t TrayGeneration();

// Makes the shell refuse every NIM_ADD (the environment variable ZORV_TRAY_REFUSE=1 does the same).
void SetTrayRefusesIcons(bool refuse);

} // namespace win
