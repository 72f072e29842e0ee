// How a C++ property type maps to a published property kind and to TValue.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/vcl/enum_info.h"
#include "platform/vcl/event.h"
#include "platform/vcl/object.h"
#include "platform/vcl/property_info.h"
#include "platform/vcl/set.h"

namespace vcl {

// Chooses, at compile time, how a property of C++ type V is described and carried in a TValue.
// Describe fills in the kind and the type information that goes with it, ToValue packs a value for
// reading, and FromValue unpacks one for writing. The three must agree on the TValue alternative
// used for each type. Events are packed as their handler's name, but FromValue has no branch to
// turn that name back into an event.
class TComponent;

template <class T> struct IsSet : std::false_type {};
// Element exists only in this specialization, so it may be named only where IsSet is known to be
// true.
template <class E> struct IsSet<TSet<E>> : std::true_type { using Element = E; };

template <class T> struct IsEvent : std::false_type {};
template <class... Args> struct IsEvent<Event<Args...>> : std::true_type {};

template <class V> struct PropertyTraits {
    static void Describe(TPropertyInfo& info) {
        // The order of the tests matters: bool is itself an integral type, so it must be caught
        // before the integral branch or it would be published as an Integer.
        if constexpr (std::is_same_v<V, bool>) {
            info.kind = TPropertyKind::Boolean;
        } else if constexpr (IdentifiedInteger<V>) {
            // Tested before plain integers, so that a type with named values keeps its name table.
            info.kind = TPropertyKind::Integer;
            info.idents = &IdentMapOf<V>();
        } else if constexpr (std::is_integral_v<V>) {
            info.kind = TPropertyKind::Integer;
        } else if constexpr (std::is_same_v<V, std::string>) {
            info.kind = TPropertyKind::String;
        } else if constexpr (PublishedEnum<V>) {
            info.kind = TPropertyKind::Enumeration;
            info.enumInfo = &EnumInfoOf<V>();
        } else if constexpr (IsSet<V>::value) {
            info.kind = TPropertyKind::Set;
            info.enumInfo = &EnumInfoOf<typename IsSet<V>::Element>();
        } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
            info.kind = TPropertyKind::StringList;
        } else if constexpr (IsEvent<V>::value) {
            info.kind = TPropertyKind::Event;
            info.eventType = typeid(V);
        } else {
            static_assert(std::is_pointer_v<V>, "unsupported property type");
            using U = std::remove_cv_t<std::remove_pointer_t<V>>;
            static_assert(std::is_base_of_v<TObject, U>, "object properties hold TObject descendants");
            // Component wins over Class for TComponent and its descendants; other TObject
            // descendants are nested objects.
            info.kind = std::is_base_of_v<TComponent, U> ? TPropertyKind::Component : TPropertyKind::Class;
            // Stores the function's address without calling it, so describing a property does not
            // ask for the other class's information yet.
            info.classInfo = &U::StaticClassInfo;
        }
    }

    // The discarded branches are not instantiated, so each V needs only the members its own branch
    // uses. Pointers lose their const because TValue holds a plain TObject pointer.
    static TValue ToValue(const V& value) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string> ||
                      std::is_same_v<V, std::vector<std::string>>)
            return value;
        else if constexpr (IsSet<V>::value)
            return std::int64_t(value.Bits());
        else if constexpr (IsEvent<V>::value)
            return value.Name();
        else if constexpr (std::is_pointer_v<V>)
            return static_cast<TObject*>(const_cast<std::remove_cv_t<std::remove_pointer_t<V>>*>(value));
        else
            return std::int64_t(value);
    }

    // std::get throws std::bad_variant_access when the value holds another alternative, so callers
    // must pass the one ToValue produces for V. Sets travel through 32 bits.
    static V FromValue(const TValue& value) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string> ||
                      std::is_same_v<V, std::vector<std::string>>)
            return std::get<V>(value);
        else if constexpr (IsSet<V>::value)
            return V::FromBits(std::uint32_t(std::get<std::int64_t>(value)));
        else if constexpr (std::is_pointer_v<V>)
            return As<std::remove_cv_t<std::remove_pointer_t<V>>>(std::get<TObject*>(value));
        else
            return static_cast<V>(std::get<std::int64_t>(value));
    }
};

} // namespace vcl
