/*
 * Resolves the DOS paths that programs pass in to one absolute "C:\..." string, then walks that
 * string name by name through the machine's drive C folder on the host. HostPath builds on
 * FullDosPath, so a malformed path is refused before the disk is touched, and FindEntryNoCase
 * supplies the spelling of entries that exist. Case folding covers ASCII letters and is shared by
 * the lookup and the wildcard matcher. A path that is refused gives an empty optional with the
 * reason in the last error.
 */
#include "platform/win/paths.h"

#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/machine.h"

namespace win {

namespace fs = std::filesystem;

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsForbidden(char c, bool allowWildcards) {
    // Without the cast, bytes of 0x80 and up would be negative where char is signed, and UTF-8
    // names would be taken for control characters.
    if (static_cast<unsigned char>(c) < 32)
        return true;
    if (c == '*' || c == '?')
        return !allowWildcards;
    // strchr also finds the terminating zero, but a zero byte has already been refused above.
    // Separators are not listed because FullDosPath has split the path at them by now.
    return std::strchr("<>\"|:", c) != nullptr;
}

// Copies a string into a caller's buffer the way the directory functions do: the length without the
// terminating zero when it fits, else the size needed including it.
UINT CopyOut(const std::string& s, LPSTR buffer, UINT size) {
    // "C:\WINDOWS" has 10 characters: size 10 returns 11 and leaves the buffer untouched, size 11
    // copies it and returns 10.
    if (!buffer || size <= s.size())
        return UINT(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return UINT(s.size());
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Bytes outside ASCII must be identical, so two accented letters that differ in case do not
    // match.
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Builds a list of names and joins it at the end. "sub/../x.ini" starts from WINDOWS, adds sub,
// drops it again at ".." and ends as "C:\WINDOWS\x.ini".
std::optional<std::string> FullDosPath(std::string_view path, bool allowWildcards) {
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    std::string p(path);
    for (char& c : p)
        if (c == '/')
            c = '\\';
    // Tested after the slashes are converted, so "//server" is caught as well.
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        SetLastError(ERROR_PATH_NOT_FOUND); // network paths do not exist here
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::string_view rest = p;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (UpperAscii(rest[0]) != 'C') {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return std::nullopt;
        }
        // "C:\x" now starts at the root, while "C:x" and a bare "C:" start from the Windows
        // directory.
        rest.remove_prefix(2);
        if (rest.empty() || rest[0] != '\\')
            parts = {"WINDOWS"}; // drive-relative: the current directory of C:
    } else if (rest[0] != '\\') {
        parts = {"WINDOWS"};
    }
    size_t start = 0;
    // After a trailing separator start equals the size, which yields one empty name that is
    // skipped. Replacing npos by the size matters for the end of the loop: npos + 1 would wrap to
    // 0 and start over.
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string name(rest.substr(start, end - start));
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        // Comes after the tests for "." and "..", so "..." or ".. " shrinks to nothing and is
        // skipped instead of climbing a level.
        while (!name.empty() && (name.back() == '.' || name.back() == ' '))
            name.pop_back();
        if (name.empty())
            continue;
        for (char c : name) {
            if (IsForbidden(c, allowWildcards)) {
                SetLastError(ERROR_INVALID_NAME);
                return std::nullopt;
            }
        }
        parts.push_back(std::move(name));
    }
    std::string full = "C:";
    for (const auto& part : parts)
        full += "\\" + part;
    // The root keeps its backslash, so the result has at least the three characters that HostPath
    // cuts off.
    if (parts.empty())
        full += "\\";
    // 259 characters pass and 260 fail, which leaves room for a terminating zero within MAX_PATH.
    if (full.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> FindEntryNoCase(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link whose target is missing is still found
    // and HostPath can refuse it.
    if (fs::exists(fs::symlink_status(dir / std::string(name), ec)))
        return std::string(name);
    // A folder that cannot be opened sets ec, the loop does not run and the name counts as
    // missing. If several entries differ only in case, the first one the host lists wins.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name))
            return entry;
    }
    return std::nullopt;
}

std::optional<fs::path> HostPath(std::string_view path, bool allowWildcards) {
    auto full = FullDosPath(path, allowWildcards);
    if (!full)
        return std::nullopt;
    fs::path host = DriveCDir(MachineRoot());
    std::string_view rest = std::string_view(*full).substr(3); // after "C:\"
    // Turns false at the first missing name. Nothing can exist below that, so the remaining names
    // are appended as given without further lookups.
    bool existing = true;
    while (!rest.empty()) {
        size_t end = rest.find('\\');
        std::string_view name = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::optional<std::string> entry = existing ? FindEntryNoCase(host, name) : std::nullopt;
        existing = entry.has_value();
        host /= existing ? *entry : std::string(name);
        struct stat st {};
        // Checked for each existing name before going deeper, the last one included. lstat reports
        // the link itself where stat would report its target.
        if (existing && ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return std::nullopt;
        }
    }
    return host;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*")
        return true;
    // "READ*." refuses "README.TXT" for its dot, then goes on as "READ*", which matches "README".
    if (!pattern.empty() && pattern.back() == '.') {
        if (name.find('.') != std::string_view::npos)
            return false;
        pattern.remove_suffix(1);
    }
    // Iterative matcher with backtracking on the last "*".
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; its place and the current name position are kept for
            // a retry.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?' && name[n] != '.') {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '?' && name[n] == '.') {
            ++p; // "?" may match nothing before the dot
        } else if (p < pattern.size() && UpperAscii(pattern[p]) == UpperAscii(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // The last star takes one more character and matching resumes behind it. With "*.ini"
            // and "a.b.ini" the first dot fits but "b" does not, so the star grows until it covers
            // "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The rest of the pattern may only be stars, "?"s (matching nothing at the end) and a final ".*".
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?'))
        ++p;
    // Lets "README.*" match "README", a name without a dot.
    if (pattern.substr(p) == ".*" || pattern.substr(p) == ".")
        return true;
    return p == pattern.size();
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) { return CopyOut(kWindowsDirectory, buffer, size); }
UINT GetSystemDirectoryA(LPSTR buffer, UINT size) { return CopyOut(kSystemDirectory, buffer, size); }
// The current directory is fixed, and is the same one FullDosPath resolves relative paths against.
UINT GetCurrentDirectoryA(UINT size, LPSTR buffer) { return CopyOut(kWindowsDirectory, buffer, size); }

} // namespace win
