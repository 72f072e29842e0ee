/*
 * Case-blind search and first-word extraction on plain text.
 */
#include "uninstaller/text.h"

#include "platform/win/paths.h"

namespace uninstaller {

std::string FirstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

bool ContainsText(std::string_view text, std::string_view part) {
    // Adding on the left avoids unsigned wraparound when part is longer than text.
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (win::EqualNoCase(text.substr(at, part.size()), part))
            return true;
    return false;
}

} // namespace uninstaller
