// The runtime routines the uninstaller needs around files: whether a file exists, and the system and
// Windows directories as the program keeps them (at most 256 characters).
#pragma once

#include <string>

namespace uninstaller {

// A file (not a folder) of that name exists.
bool FileExists(const std::string& fileName);
std::string SystemDirectory();
std::string WindowsDirectory();

} // namespace uninstaller
