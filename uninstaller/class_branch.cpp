/*
 * Splits a key at its backslashes and checks the parts in turn: plain spelling, depth, then the
 * fixed branch names.
 */
#include "uninstaller/class_branch.h"

#include <array>
#include <vector>

#include "platform/win/paths.h"

namespace uninstaller {

namespace {

constexpr std::array<std::string_view, 4> kClassBranch = {"System", "CurrentControlSet", "Services", "Class"};

// The result is never empty: "" gives one empty part, and "A\" gives "A" and "". The views point
// into the caller's text.
std::vector<std::string_view> Components(std::string_view key) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t separator = key.find('\\');
        parts.push_back(key.substr(0, separator));
        if (separator == std::string_view::npos)
            return parts;
        key.remove_prefix(separator + 1);
    }
}

} // namespace

bool NamesDriverClassInstance(std::string_view key) {
    std::vector<std::string_view> parts = Components(key);
    for (std::string_view part : parts)
        if (part.empty() || part == "." || part == "..")
            return false;
    // At least 4 + 2 = 6 parts: "...\Class\MEDIA" has 5 and is refused. This also keeps parts[i]
    // below in range.
    if (parts.size() < kClassBranch.size() + 2) // the class and its instance
        return false;
    for (std::size_t i = 0; i < kClassBranch.size(); ++i)
        if (!win::EqualNoCase(parts[i], kClassBranch[i]))
            return false;
    return true;
}

} // namespace uninstaller
