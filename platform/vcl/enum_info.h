// Names of enumeration values and integer identifiers, as form descriptions write them.
//
// An enumeration type takes part in published properties once a function `EnumInfo(E)` returning its
// TEnumInfo can be found next to it (argument-dependent lookup); its values must run from 0 in the
// order of the names. Integer types with named values (colours, cursors) provide `IdentMap(T)` the
// same way.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TEnumInfo {
public:
    TEnumInfo(std::string typeName, std::vector<std::string> names);

    const std::string& TypeName() const { return typeName_; }
    int Count() const { return int(names_.size()); }
    const std::string& Name(int value) const;
    // The value of a name, compared without regard to case.
    std::optional<int> Value(std::string_view name) const;

private:
    std::string typeName_;
    std::vector<std::string> names_;
};

struct TIdentMapEntry {
    std::int64_t value;
    std::string name;
};

class TIdentMap {
public:
    explicit TIdentMap(std::vector<TIdentMapEntry> entries) : entries_(std::move(entries)) {}

    std::optional<std::int64_t> ToInt(std::string_view name) const;
    std::optional<std::string> ToIdent(std::int64_t value) const;

private:
    std::vector<TIdentMapEntry> entries_;
};

template <class E>
concept PublishedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumInfo(e) } -> std::same_as<const TEnumInfo&>;
};

template <class T>
concept IdentifiedInteger = requires(T t) {
    { IdentMap(t) } -> std::same_as<const TIdentMap&>;
};

template <PublishedEnum E> const TEnumInfo& EnumInfoOf() {
    return EnumInfo(E{});
}

template <IdentifiedInteger T> const TIdentMap& IdentMapOf() {
    return IdentMap(T{});
}

} // namespace vcl
