// Reading the control window's section of the manager's settings store, as a test checks it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shelltest {

// A value of HKEY_CURRENT_USER\software\kestal\zorv7mix.ini\<section> as text (an integer in
// decimal); nothing when it is missing.
std::optional<std::string> StoredValue(const std::string& name, const std::string& section = "MixControlWnd");
// Every value name of the section, in the order they are stored.
std::vector<std::string> StoredNames(const std::string& section);
// Stores a string value in the section, as an earlier run would have left it.
void StoreValue(const std::string& section, const std::string& name, const std::string& value);

} // namespace shelltest
