// Reading the control window's section of the manager's settings store, as a test checks it.
#pragma once

#include <optional>
#include <string>

namespace shelltest {

// A value of HKEY_CURRENT_USER\software\kestal\zorv7mix.ini\MixControlWnd as text (an integer in
// decimal); nothing when it is missing.
std::optional<std::string> StoredValue(const std::string& name);

} // namespace shelltest
