// REGEDIT4 files merged into and taken from the machine's registry, as regedit does it.
//
// Keys are named from HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT (or HKLM, HKCU,
// HKCR), e.g. "HKEY_LOCAL_MACHINE\Enum\PCI".
#pragma once

#include <string>
#include <string_view>

namespace win {

// Merges REGEDIT4 text: [KEY] creates the key, "name"=data sets a value, "name"=- deletes it, [-KEY]
// deletes the key with its subtree. The text is checked whole first and the changes are made in one
// RegistryTransaction, so on any failure nothing changes. error is "<source>:<line>: <what>".
bool ImportRegistryText(std::string_view text, std::string_view source, std::string& error);

// The REGEDIT4 text of a key and its subtree.
bool ExportRegistryKey(std::string_view keyName, std::string& text, std::string& error);

} // namespace win
