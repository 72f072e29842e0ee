/*
 * Turns a registry key and its subtree into REGEDIT4 text by appending to one string. Format
 * writes the header, FormatKey walks the tree depth first, and FormatValue picks the shortest
 * notation that loses nothing, falling back to hex.
 */
#include <cstdio>

#include "platform/win/regedit4.h"
#include "platform/win/registry.h"

namespace win::regedit4 {

namespace {

constexpr char kDigits[] = "0123456789abcdef";
// Hex data wraps before a byte that would end past this column, leaving room for the ",\".
constexpr size_t kWrapColumn = 77;

void Quote(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// A REG_SZ that reads back the same from between quotes: one terminating zero, no line breaks or
// other control characters (tabs are fine).
bool IsPlainString(const std::vector<BYTE>& data) {
    if (data.empty() || data.back() != 0)
        return false;
    // The final zero is left out of the loop; an earlier zero is below 0x20 and so forces hex.
    for (size_t i = 0; i + 1 < data.size(); ++i)
        if (data[i] < 0x20 && data[i] != '\t')
            return false;
    return true;
}

void Hex(std::string& out, size_t column, const std::vector<BYTE>& data) {
    for (size_t i = 0; i < data.size(); ++i) {
        // column counts what is already on the line. At 74 a byte and its comma end at 77 and
        // still fit; at 75 the line breaks first. The first byte never wraps, however long the
        // name before it.
        if (i > 0 && column + 3 > kWrapColumn) {
            out += "\\\r\n  ";
            column = 2;
        }
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
        column += 2;
        if (i + 1 < data.size()) {
            out += ',';
            ++column;
        }
    }
}

void FormatValue(std::string& out, const reg::Value& v) {
    size_t start = out.size();
    if (v.name.empty())
        out += '@';
    else
        Quote(out, v.name);
    out += '=';
    if (v.type == REG_SZ && IsPlainString(v.data)) {
        Quote(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
        char text[16];
        // The data is little-endian: 2a 00 00 00 prints as 0000002a. The cast on the top byte
        // keeps a set high bit from being shifted into the sign of an int.
        std::snprintf(text, sizeof text, "dword:%08x",
                      unsigned(v.data[0] | v.data[1] << 8 | v.data[2] << 16 | unsigned(v.data[3]) << 24));
        out += text;
    } else {
        char text[16] = "hex:";
        // A REG_DWORD that is not four bytes long also lands here, so its odd length survives.
        if (v.type != REG_BINARY)
            std::snprintf(text, sizeof text, "hex(%x):", unsigned(v.type));
        out += text;
        Hex(out, out.size() - start, v.data);
    }
    out += "\r\n";
}

void FormatKey(std::string& out, const reg::Key& key, std::string& name, bool writeSelf) {
    if (writeSelf || !key.values.empty()) {
        out += '[';
        out += name;
        out += "]\r\n";
        for (const reg::Value& v : key.values)
            FormatValue(out, v);
        out += "\r\n";
    }
    for (const auto& [subName, sub] : key.subkeys) {
        size_t length = name.size();
        name += '\\';
        name += subName;
        // Passing true writes subkeys without values too; they would be lost on reading otherwise.
        // name is one shared buffer, so it is cut back before the next sibling.
        FormatKey(out, *sub, name, true);
        name.resize(length);
    }
}

} // namespace

std::string Format(const reg::Key& key, std::string_view keyName, bool writeEmptyTop) {
    std::string out = "REGEDIT4\r\n\r\n";
    std::string name(keyName);
    FormatKey(out, key, name, writeEmptyTop);
    return out;
}

} // namespace win::regedit4
