/*
 * Wraps Windows file and directory queries so that failure shows as false or an empty string, not
 * as an exception.
 */
#include "uninstaller/files.h"

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace uninstaller {

namespace {

constexpr win::UINT kDirectorySize = 256;

} // namespace

bool FileExists(const std::string& fileName) {
    win::DWORD attributes = win::GetFileAttributesA(fileName.c_str());
    return attributes != win::INVALID_FILE_ATTRIBUTES && !(attributes & win::FILE_ATTRIBUTE_DIRECTORY);
}

std::string SystemDirectory() {
    char buffer[kDirectorySize];
    win::UINT length = win::GetSystemDirectoryA(buffer, kDirectorySize);
    // On success the length leaves out the terminating null. A buffer that is too small yields the
    // size needed, so 256 or more becomes an empty string.
    return std::string(buffer, length < kDirectorySize ? length : 0);
}

std::string WindowsDirectory() {
    char buffer[kDirectorySize];
    win::UINT length = win::GetWindowsDirectoryA(buffer, kDirectorySize);
    return std::string(buffer, length < kDirectorySize ? length : 0);
}

} // namespace uninstaller
