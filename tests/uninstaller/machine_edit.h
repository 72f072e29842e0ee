// Changes tests make to their machine before a run: files, read-only marks and registry values.
#pragma once

#include <filesystem>
#include <string>

#include "platform/win/registry.h"

namespace uninstalltest {

void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);
// Read-only for the machine's file API: the owner's write permission goes.
void MakeReadOnly(const std::filesystem::path& file);

// Sets a string value of a key of the test's machine, making the key when missing.
void SetString(win::HKEY root, const std::string& key, const std::string& name, const std::string& value);
bool KeyExists(win::HKEY root, const std::string& key);

} // namespace uninstalltest
