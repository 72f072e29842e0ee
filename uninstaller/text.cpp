#include "uninstaller/text.h"

#include <algorithm>

namespace uninstaller {

namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameChar(char a, char b) {
    return Fold(a) == Fold(b);
}

} // namespace

std::string FirstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, SameChar);
}

bool ContainsText(std::string_view text, std::string_view part) {
    return !std::ranges::search(text, part, SameChar).empty() || part.empty();
}

} // namespace uninstaller
