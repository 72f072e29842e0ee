// A form description as read from its text, before anything is created from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

struct TDescribedValue {
    enum class Kind { Integer, Float, String, Identifier, Set, List, Binary };

    Kind kind = Kind::Integer;
    int line = 0;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;                     // String (UTF-8), Identifier (dotted), Binary (hex digits)
    std::vector<std::string> identifiers; // Set
    std::vector<TDescribedValue> items;   // List
};

struct TDescribedProperty {
    std::string name; // dotted path: "Font.Style"
    TDescribedValue value;
    int line = 0;
};

struct TObjectDescription {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<TDescribedProperty> properties; // in file order
    std::vector<TObjectDescription> children;
};

} // namespace vcl
