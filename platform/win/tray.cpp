/*
 * Keeps the process's list of notification icons and passes changes and mouse notices on.
 * Shell_NotifyIconA edits the list under trayMutex, then with the lock released raises the
 * generation counter and calls the observer, so a reader can either be told of a change or poll
 * TrayGeneration and fetch a copy with TrayIcons. SendTrayMouse works the other way and posts an
 * icon's callback message to its window.
 */
#include "platform/win/tray.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace win {

namespace {

std::mutex trayMutex;
std::vector<TrayIcon> icons;
std::function<void()> observer;
std::atomic<std::uint64_t> generation{0};
bool refuse = [] {
    const char* v = std::getenv("ZORV_TRAY_REFUSE");
    return v && std::strcmp(v, "1") == 0;
}();

// szTip need not end in a zero: strnlen stops at the array's 64 bytes, so a tip that fills it is
// taken whole.
std::string TipOf(const NOTIFYICONDATAA& data) {
    return std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip));
}

// A field whose flag is clear stays as it was, so NIM_MODIFY with NIF_TIP alone keeps the icon and
// callback message.
void Apply(TrayIcon& icon, const NOTIFYICONDATAA& data) {
    if (data.uFlags & NIF_MESSAGE)
        icon.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON)
        icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP)
        icon.tip = TipOf(data);
}

} // namespace

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAA) || !IsWindow(data->hWnd))
        return FALSE;
    std::function<void()> notify;
    {
        std::lock_guard lock(trayMutex);
        auto it = std::find_if(icons.begin(), icons.end(),
                               [&](const TrayIcon& i) { return i.hwnd == data->hWnd && i.id == data->uID; });
        switch (message) {
        case NIM_ADD:
            if (refuse || it != icons.end())
                return FALSE;
            icons.push_back(TrayIcon{data->hWnd, data->uID, 0, nullptr, ""});
            Apply(icons.back(), *data);
            break;
        case NIM_MODIFY:
            if (it == icons.end())
                return FALSE;
            Apply(*it, *data);
            break;
        case NIM_DELETE:
            if (it == icons.end())
                return FALSE;
            icons.erase(it);
            break;
        default:
            return FALSE;
        }
        // Copied here and called after the lock is released, since an observer that calls
        // TrayIcons would otherwise lock trayMutex twice.
        notify = observer;
    }
    generation.fetch_add(1, std::memory_order_release);
    if (notify)
        notify();
    return TRUE;
}

std::uint64_t TrayGeneration() {
    return generation.load(std::memory_order_acquire);
}

std::vector<TrayIcon> TrayIcons() {
    std::lock_guard lock(trayMutex);
    return icons;
}

bool SendTrayMouse(HWND hwnd, UINT id, UINT mouseMessage) {
    UINT callback = 0;
    {
        std::lock_guard lock(trayMutex);
        auto it = std::find_if(icons.begin(), icons.end(),
                               [&](const TrayIcon& i) { return i.hwnd == hwnd && i.id == id; });
        if (it == icons.end())
            return false;
        callback = it->callbackMessage;
    }
    // An icon added without NIF_MESSAGE has callback message 0: nothing is posted and the result
    // is false.
    return callback && PostMessageA(hwnd, callback, id, LPARAM(mouseMessage));
}

void SetTrayObserver(std::function<void()> changed) {
    std::lock_guard lock(trayMutex);
    observer = std::move(changed);
}

void SetTrayRefusesIcons(bool value) {
    std::lock_guard lock(trayMutex);
    refuse = value;
}

} // namespace win
