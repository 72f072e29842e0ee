/*
 * Models a registry key as a tree in memory, with its name rules, edits and comparison. Paths are
 * walked one name per level through the subkey maps, whose order ignores ASCII case, while values
 * sit in a vector searched from the front. Create and SetValue store names without running the
 * validity checks, which are separate calls.
 */
#include "platform/win/registry_tree.h"

#include <algorithm>
#include <utility>

#include "platform/win/paths.h"

namespace win::reg {

namespace {

// Bytes compare unsigned, so non-ASCII names sort after ASCII ones. Folding up rather than down
// matters between the cases: '_' (0x5F) sorts after 'a', which counts as 'A' (0x41).
unsigned char Upper(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

bool HasControl(std::string_view s) {
    // Without the cast a UTF-8 byte such as 0xC3 would be negative where char is signed and pass
    // for a control character.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

bool LessNoCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Upper(x) < Upper(y); });
}

size_t Utf8Chars(std::string_view s) {
    // Skips continuation bytes (10xxxxxx): a character stored as C3 A9 counts once.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool IsValidKeyName(std::string_view name) {
    return !name.empty() && name.find('\\') == std::string_view::npos && !HasControl(name) &&
           Utf8Chars(name) <= kMaxKeyNameChars;
}

bool IsValidValueName(std::string_view name) {
    return !HasControl(name) && Utf8Chars(name) <= kMaxValueNameChars;
}

const Value* Key::FindValue(std::string_view name) const {
    auto it =
        std::find_if(values.begin(), values.end(), [&](const Value& v) { return EqualNoCase(v.name, name); });
    return it == values.end() ? nullptr : &*it;
}

bool Key::SetValue(std::string_view name, DWORD type, std::vector<BYTE> data) {
    if (auto* existing = const_cast<Value*>(FindValue(name))) {
        if (existing->type == type && existing->data == data)
            return false;
        existing->type = type;
        existing->data = std::move(data);
        return true;
    }
    values.push_back(Value{std::string(name), type, std::move(data)});
    return true;
}

bool Key::DeleteValue(std::string_view name) {
    auto it =
        std::find_if(values.begin(), values.end(), [&](const Value& v) { return EqualNoCase(v.name, name); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

const Key* Key::Find(std::span<const std::string> path) const {
    const Key* key = this;
    for (const std::string& name : path) {
        auto it = key->subkeys.find(name);
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

Key* Key::Find(std::span<const std::string> path) {
    return const_cast<Key*>(std::as_const(*this).Find(path));
}

Key& Key::Create(std::span<const std::string> path, bool* created) {
    if (created)
        *created = false;
    Key* key = this;
    for (const std::string& name : path) {
        // A new entry starts as a null pointer and must be filled at once, because Find
        // dereferences whatever entry it meets.
        auto [it, inserted] = key->subkeys.try_emplace(name);
        if (inserted) {
            it->second = std::make_unique<Key>();
            if (created)
                *created = true;
        }
        key = it->second.get();
    }
    return *key;
}

bool operator==(const Key& a, const Key& b) {
    // std::equal below is given no end for b, so unequal sizes must be ruled out first.
    if (a.values != b.values || a.subkeys.size() != b.subkeys.size())
        return false;
    // Spelling counts here: "Enum" and "ENUM" differ, although the map treats them as one key.
    return std::equal(
        a.subkeys.begin(), a.subkeys.end(), b.subkeys.begin(),
        [](const auto& x, const auto& y) { return x.first == y.first && *x.second == *y.second; });
}

} // namespace win::reg
