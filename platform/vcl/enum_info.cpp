/*
 * Translates between names and numbers by searching short lists from the front. Names match
 * without regard to case, and a failed search gives an empty result instead of an exception.
 */
#include "platform/vcl/enum_info.h"

#include "platform/win/paths.h"

namespace vcl {

TEnumInfo::TEnumInfo(std::string typeName, std::vector<std::string> names)
    : typeName_(std::move(typeName)), names_(std::move(names)) {}

const std::string& TEnumInfo::Name(int value) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string unknown;
    return value >= 0 && value < Count() ? names_[size_t(value)] : unknown;
}

std::optional<int> TEnumInfo::Value(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (win::EqualNoCase(names_[i], name))
            return int(i);
    return std::nullopt;
}

std::optional<std::int64_t> TIdentMap::ToInt(std::string_view name) const {
    for (const auto& entry : entries_)
        if (win::EqualNoCase(entry.name, name))
            return entry.value;
    return std::nullopt;
}

std::optional<std::string> TIdentMap::ToIdent(std::int64_t value) const {
    // When several names share a value, the first one listed is returned.
    for (const auto& entry : entries_)
        if (entry.value == value)
            return entry.name;
    return std::nullopt;
}

} // namespace vcl
