/*
 * Keeps two tables under one mutex: registered images by upper-case name, and loaded icons by
 * handle number. LoadIconA copies an image from the first table to the second under a new handle,
 * GetIconImage reads it back and DestroyIcon drops it.
 */
#include "platform/win/icons.h"

#include <map>
#include <mutex>

#include "platform/win/errors.h"
#include "platform/win/paths.h"

namespace win {

namespace {

std::mutex iconsMutex;
std::map<std::string, IconImage> resources; // by upper-case name
std::map<std::uint32_t, IconImage> loaded;
std::uint32_t nextIcon = 0x00030010;

constexpr HINSTANCE kProgramModule{0x00400000u};

} // namespace

void RegisterIconResource(std::string name, IconImage image) {
    std::lock_guard lock(iconsMutex);
    resources[ToUpperAscii(name)] = std::move(image);
}

HINSTANCE GetModuleHandleA(LPCSTR moduleName) {
    // A name of any kind gives null, even the program's own.
    return moduleName ? nullptr : kProgramModule;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    std::lock_guard lock(iconsMutex);
    // A null name or another module skips the lookup and ends as not found.
    auto it = name && instance == kProgramModule ? resources.find(ToUpperAscii(name)) : resources.end();
    if (it == resources.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HICON icon{nextIcon};
    nextIcon += 4;
    // Being a copy, a loaded icon stays as it was when its name is registered again.
    loaded[icon.value] = it->second;
    return icon;
}

BOOL DestroyIcon(HICON icon) {
    std::lock_guard lock(iconsMutex);
    if (!loaded.erase(icon.value)) {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    return TRUE;
}

std::optional<IconImage> GetIconImage(HICON icon) {
    std::lock_guard lock(iconsMutex);
    auto it = loaded.find(icon.value);
    if (it == loaded.end())
        return std::nullopt;
    return it->second;
}

} // namespace win
