// Small text routines of the uninstaller. Comparisons without regard to case fold ASCII letters only
// (win::EqualNoCase), as the names compared (section words, file and key names) are ASCII.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// The text before the first blank, or the whole text when it holds none.
std::string FirstWord(std::string_view text);

// Whether part occurs in text, without regard to case.
bool ContainsText(std::string_view text, std::string_view part);

} // namespace uninstaller
