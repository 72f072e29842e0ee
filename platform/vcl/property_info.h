// A published property: its name, what kind of value it takes and how to read and write it on an
// object. Values travel as TValue: integers, enumeration ordinals, set bits and colours as integers,
// objects and component references as TObject pointers, string lists as vectors. Events are bound
// through setEvent with an Event of exactly the property's type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace vcl {

class TObject;
class TClassInfo;
class TEnumInfo;
class TIdentMap;

enum class TPropertyKind { Integer, Boolean, String, Enumeration, Set, Class, Component, StringList, Event };

using TValue =
    std::variant<std::monostate, std::int64_t, bool, std::string, TObject*, std::vector<std::string>>;

struct TPropertyInfo {
    std::string name;
    TPropertyKind kind = TPropertyKind::Integer;
    const TEnumInfo* enumInfo = nullptr; // Enumeration; the element type of a Set
    const TIdentMap* idents = nullptr;   // named integer values (colours, cursors)
    const TClassInfo& (*classInfo)() =
        nullptr; // Class: the nested object's class; Component: the class required
    std::type_index eventType = typeid(void);  // Event: the Event<...> type of the property
    std::function<TValue(const TObject&)> get; // an Event reads as its handler's name
    std::function<void(TObject&, const TValue&)> set;
    std::function<void(TObject&, const void* event)> setEvent;
};

} // namespace vcl
