/*
 * Answers the Windows ini calls on top of ini::Document. Both directions find the file through
 * ProfilePath and so share the path rules of HostPath. A read calls ini::Load and fits the result
 * into the caller's buffer with CopyValue or CopyList; a write hands ini::Update a callback that
 * edits the document.
 */
#include "platform/win/profile.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/paths.h"
#include "platform/win/profile_document.h"
#include "platform/win/profile_file.h"

namespace win {

namespace {

std::optional<std::filesystem::path> ProfilePath(LPCSTR file) {
    std::string name = file ? file : "win.ini";
    // "system.ini" becomes "C:\WINDOWS\system.ini"; a name with a separator or drive goes to
    // HostPath as it is.
    if (name.find_first_of("\\/:") == std::string::npos)
        name = std::string(kWindowsDirectory) + "\\" + name;
    return HostPath(name);
}

ini::Document LoadProfile(LPCSTR file) {
    auto path = ProfilePath(file);
    // A path that HostPath refuses reads as an empty document, so the caller gets its default or
    // an empty list.
    return path ? ini::Load(*path) : ini::Document::Parse("");
}

// Where a cut of text at n bytes would split a UTF-8 character, the cut moves back to its start.
std::size_t CharBoundary(std::string_view text, std::size_t n) {
    // UTF-8 continuation bytes have the form 10xxxxxx. In the bytes 61 C3 A9 a cut at 2 falls on
    // A9 and moves back to 1; a cut at the very end splits nothing.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// size must be at least 1, or size - 1 would wrap; the exported functions return early on 0.
DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
    std::size_t n = value.size();
    // The terminating zero needs room too: a value of 5 bytes fits in size 6, while size 5 copies
    // 4 bytes and returns 4.
    if (n >= size) {
        n = CharBoundary(value, size - 1);
        SetLastError(ERROR_MORE_DATA);
    }
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return DWORD(n);
}

DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
    std::string joined;
    // "a" and "bc" join to 5 bytes, zeros included. With the final zero they need size 6, and the
    // result is 5.
    for (const std::string& item : items)
        joined.append(item).push_back('\0');
    if (joined.size() < size) {
        std::memcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = '\0';
        return DWORD(joined.size());
    }
    SetLastError(ERROR_MORE_DATA);
    // One byte has no room for two zeros, and size - 2 would wrap.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // For "a" and "bc" with size 5, three bytes are kept ("a", zero, "b"), two zeros follow and
    // the result is 3.
    std::size_t n = CharBoundary(joined, size - 2);
    std::memcpy(buffer, joined.data(), n);
    buffer[n] = buffer[n + 1] = '\0';
    return DWORD(n);
}

// The result points into the caller's string, so it must be used before that string goes away.
std::string_view DefaultValue(LPCSTR value) {
    std::string_view v = value ? value : "";
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR file) {
    if (!buffer || size == 0)
        return 0;
    ini::Document doc = LoadProfile(file);
    if (!section)
        return CopyList(doc.SectionNames(), buffer, size);
    if (!key)
        return CopyList(doc.Keys(section).value_or(std::vector<std::string>{}), buffer, size);
    if (auto value = doc.Value(section, key))
        return CopyValue(*value, buffer, size);
    // Set before the copy, so a default that has to be cut leaves ERROR_MORE_DATA instead.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyValue(DefaultValue(defaultValue), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
    std::optional<std::string> value;
    if (section && key)
        value = LoadProfile(file).Value(section, key);
    // The default is converted to unsigned: -1 comes back as 4294967295.
    if (!value || value->empty())
        return UINT(defaultValue);
    UINT result = 0;
    for (char c : *value) {
        if (c < '0' || c > '9')
            break;
        // "12abc" gives 12, and 4294967297 comes out as 1.
        result = result * 10 + UINT(c - '0'); // wraps like the 32-bit original
    }
    return result;
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file) {
    if (!buffer || size == 0)
        return 0;
    return CopyList(LoadProfile(file).SectionNames(), buffer, size);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section)
        return (key || value) ? Fail(ERROR_INVALID_PARAMETER) : FALSE;
    // An empty key is refused here as well, since it too has no character other than blanks.
    if (key && std::string_view(key).find_first_not_of(" \t") == std::string_view::npos)
        return Fail(ERROR_INVALID_PARAMETER); // a blank key could never be found again
    auto path = ProfilePath(file);
    // HostPath has already set the last error.
    if (!path)
        return FALSE;
    return ini::Update(*path, [&](ini::Document& doc) {
        // The key is tested before the value, so a NULL key erases the section even when a value
        // is given.
        if (!key)
            return doc.EraseSection(section);
        if (!value)
            return doc.EraseKey(section, key);
        return doc.Set(section, key, value);
    });
}

} // namespace win
