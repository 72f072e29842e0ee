// The in-memory form of a registry key: its values in the order they were created and its subkeys
// sorted by name. Names compare without regard to ASCII case and keep the spelling they were created
// with, as on Windows.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace win::reg {

// Limits Windows sets on keys and values; a length counts characters (UTF-8 code points).
inline constexpr size_t kMaxKeyNameChars = 255;
inline constexpr size_t kMaxValueNameChars = 16383;
inline constexpr size_t kMaxDepth = 512;
inline constexpr size_t kMaxValueData = 1 << 20;

// Orders names as Windows enumerates subkeys: by their upper-case form.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

size_t Utf8Chars(std::string_view s);

// A key name component: not empty, no backslash, no control character, at most kMaxKeyNameChars.
bool IsValidKeyName(std::string_view name);
// A value name ("" is the default value): no control character, at most kMaxValueNameChars.
bool IsValidValueName(std::string_view name);

using KeyPath = std::vector<std::string>;

struct Value {
    std::string name; // "" is the key's default value
    DWORD type = 0;
    std::vector<BYTE> data;
    friend bool operator==(const Value&, const Value&) = default;
};

class Key {
public:
    std::vector<Value> values;
    std::map<std::string, std::unique_ptr<Key>, LessNoCase> subkeys;

    const Value* FindValue(std::string_view name) const;
    // Replaces the value of that name in place (keeping its position and spelling) or appends it.
    // Returns false when the value was already exactly so.
    bool SetValue(std::string_view name, DWORD type, std::vector<BYTE> data);
    bool DeleteValue(std::string_view name);

    const Key* Find(std::span<const std::string> path) const;
    Key* Find(std::span<const std::string> path);
    // The key at path, created with the missing keys on the way; created tells whether any was made.
    Key& Create(std::span<const std::string> path, bool* created = nullptr);

    // Same names (spelling included), values in the same order, same subtrees.
    friend bool operator==(const Key& a, const Key& b);
};

} // namespace win::reg
