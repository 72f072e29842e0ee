/*
 * Reads and writes the manager's settings in the registry under HKEY_CURRENT_USER. The three
 * public functions build their path with SectionKey, so a value seeded by a test lies where the
 * checks look for it.
 */
#include "tests/shell/stored_value.h"

#include "platform/vcl/registry.h"
#include "platform/vcl/string_list.h"

namespace shelltest {

namespace {

std::string SectionKey(const std::string& section) {
    return "software\\kestal\\zorv7mix.ini\\" + section;
}

} // namespace

std::optional<std::string> StoredValue(const std::string& name, const std::string& section) {
    vcl::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    // Opened for reading only, so a check never creates the section it looks for.
    if (!registry.OpenKeyReadOnly(SectionKey(section)) || !registry.ValueExists(name))
        return std::nullopt;
    if (registry.GetDataType(name) == vcl::rdInteger)
        return std::to_string(registry.ReadInteger(name));
    return registry.ReadString(name);
}

} // namespace shelltest

namespace shelltest {

std::vector<std::string> StoredNames(const std::string& section) {
    vcl::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    std::vector<std::string> names;
    vcl::TStringList list;
    // A section that does not exist gives an empty list.
    if (registry.OpenKeyReadOnly(SectionKey(section)))
        registry.GetValueNames(list);
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]);
    return names;
}

void StoreValue(const std::string& section, const std::string& name, const std::string& value) {
    vcl::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    // The true creates the section when it is missing.
    registry.OpenKey(SectionKey(section), true);
    registry.WriteString(name, value);
}

} // namespace shelltest
