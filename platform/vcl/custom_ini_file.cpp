/*
 * Stores integers and Booleans as text in a store that itself handles strings. ReadBool goes
 * through the virtual ReadInteger to ReadString and StrToIntOpt, while WriteBool goes straight to
 * WriteString. The existence checks fetch a section's keys with ReadSection and look at the
 * resulting list.
 */
#include "platform/vcl/custom_ini_file.h"

#include <charconv>
#include <cstdint>

namespace vcl {

std::optional<int> StrToIntOpt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint32_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The conversion must use up the whole text, so "12a", a lone sign and a second sign all give
    // nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Only decimals are held to the int range. Hexadecimal may use all 32 bits, so "$FFFFFFFF"
    // passes here and wraps to -1 below.
    if (base == 10 && magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
        return std::nullopt;
    std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return int(std::int32_t(std::uint32_t(value)));
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) {
    return StrToIntOpt(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
    // With the base ReadInteger "2" reads as true, while "yes" does not convert and gives the
    // default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

bool TCustomIniFile::SectionExists(const std::string& section) {
    TStringList keys;
    ReadSection(section, keys);
    // A section without keys counts as missing.
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) {
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

} // namespace vcl
