// Icons from the program's own resources: a program registers its named icon images at start (small
// bitmaps built into it), and LoadIconA finds them by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct IconImage {
    int width;
    int height;
    std::vector<std::uint32_t> argb; // row by row, top row first
};

void RegisterIconResource(std::string name, IconImage image);

// The module handle of the program itself (NULL asks for it).
HINSTANCE GetModuleHandleA(LPCSTR moduleName);

// A new handle for the named icon of the program's resources, or null (ERROR_RESOURCE_NAME_NOT_FOUND).
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);

// The picture behind a live icon handle, for painting.
std::optional<IconImage> GetIconImage(HICON icon);

} // namespace win
