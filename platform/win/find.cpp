/*
 * Turns a DOS search path into a host folder and a wildcard pattern, collects every match at once
 * and hands them out one by one. FindFirstFileA stores the sorted list in a Search object behind a
 * new handle, FindNextFileA steps through that list under the object's mutex, and FindClose
 * removes the object. The folder is not read again after the first call, so later calls work from
 * memory.
 */
#include "platform/win/find.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/process_handles.h"

namespace win {

namespace {

class Search : public KernelObject {
public:
    bool ClosesWithCloseHandle() const override { return false; }

    std::mutex mutex;
    std::vector<WIN32_FIND_DATAA> found;
    // Index of the entry FindNextFileA returns next. FindFirstFileA hands out entry 0 itself and
    // sets this to 1.
    size_t next = 0;
};

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// Counts 100-nanosecond ticks from 1601: one second and 500 ns after the start of 1970 gives
// 116444736000000000 + 10000005. Times before 1601 would come out negative and become 0.
FILETIME ToFileTime(const timespec& t) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    std::int64_t ticks = (std::int64_t(t.tv_sec) + kSecondsFrom1601To1970) * 10000000 + t.tv_nsec / 100;
    auto value = std::uint64_t(std::max<std::int64_t>(ticks, 0));
    return {DWORD(value), DWORD(value >> 32)};
}

// The length limit also serves FindData, which copies the name into an array of MAX_PATH and needs
// room for the final zero.
bool SpellableOnWindows(std::string_view name) {
    if (name.empty() || name.size() >= MAX_PATH || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes above 127 would be negative where char is signed and would count
        // as control characters. Testing for < 32 first also keeps a zero byte from strchr, which
        // would find the list's own terminator.
        return static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr;
    });
}

WIN32_FIND_DATAA FindData(std::string_view name, const struct stat& st) {
    WIN32_FIND_DATAA data{};
    data.dwFileAttributes = HostEntryAttributes(name, st);
    data.ftCreationTime = ToFileTime(st.st_mtim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    // Folders keep size 0 from the zeroed struct. A file of 5 GiB (0x140000000) gets high part 1
    // and low part 0x40000000.
    if (!S_ISDIR(st.st_mode)) {
        auto size = std::uint64_t(st.st_size);
        data.nFileSizeHigh = DWORD(size >> 32);
        data.nFileSizeLow = DWORD(size);
    }
    std::memcpy(data.cFileName, name.data(), name.size());
    return data;
}

// The entries of a host folder whose names match the pattern, sorted without regard to case.
std::vector<WIN32_FIND_DATAA> ListMatches(const std::filesystem::path& folder, std::string_view pattern) {
    std::vector<WIN32_FIND_DATAA> found;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        struct stat st {};
        // The name tests come first, so fstatat runs only for names that match.
        // AT_SYMLINK_NOFOLLOW reports a link as itself, which lets S_ISLNK drop it. An entry
        // deleted since readdir fails fstatat and is skipped.
        if (!SpellableOnWindows(name) || !WildcardMatch(pattern, name) ||
            ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISLNK(st.st_mode))
            continue;
        found.push_back(FindData(name, st));
    }
    std::sort(found.begin(), found.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
        std::string ua = ToUpperAscii(a.cFileName), ub = ToUpperAscii(b.cFileName);
        // Host names that differ only in case, such as a.txt and A.TXT, fall back to strcmp, so
        // their order does not depend on readdir.
        return ua != ub ? ua < ub : std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    return found;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData) {
    if (!fileName || !findData)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string_view path = fileName;
    if (path.size() >= MAX_PATH)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    // The pattern is taken apart by hand: FullDosPath would drop the trailing dot of "*.".
    size_t cut = path.find_last_of("\\/");
    // A bare pattern searches the current folder, and "C:*.txt" splits into "C:" and "*.txt".
    std::string folder = ".";
    std::string_view pattern = path;
    if (cut != std::string_view::npos) {
        folder = path.substr(0, cut + 1); // keeps "C:\" the root, not C:'s current folder
        pattern = path.substr(cut + 1);
    } else if (path.size() >= 2 && path[1] == ':') {
        folder = path.substr(0, 2);
        pattern = path.substr(2);
    }
    if (pattern.empty())
        return Fail(ERROR_FILE_NOT_FOUND);
    // The wildcards * and ? pass; a colon still present after the split is refused.
    if (std::any_of(pattern.begin(), pattern.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || std::strchr("\"<>|:", c); }))
        return Fail(ERROR_INVALID_NAME);
    auto host = HostPath(folder);
    if (!host)
        return INVALID_HANDLE_VALUE;
    struct stat st {};
    if (::lstat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Fail(ERROR_PATH_NOT_FOUND);

    auto search = std::make_shared<Search>();
    search->found = ListMatches(*host, pattern);
    if (search->found.empty())
        return Fail(ERROR_FILE_NOT_FOUND);
    *findData = search->found[0];
    search->next = 1;
    return AddKernelObject(std::move(search));
}

BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData) {
    auto search = KernelObjectOf<Search>(findFile);
    if (!search)
        return FALSE;
    if (!findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Threads sharing one handle each take a different entry, because reading and advancing next
    // happen under one lock.
    std::lock_guard lock(search->mutex);
    if (search->next >= search->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search->found[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE findFile) {
    if (RemoveKernelObject(findFile, [](const KernelObject& o) { return dynamic_cast<const Search*>(&o); }))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

bool FindMatchesSearchAttributes(const WIN32_FIND_DATAA& found, DWORD searchAttributes) {
    constexpr DWORD kVolumeLabel = 0x08;
    DWORD askedOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel | FILE_ATTRIBUTE_DIRECTORY;
    // Leaves the special attributes the entry has but the caller did not ask for. A hidden folder
    // (0x12) searched with 0x10 leaves 0x02 and is rejected; searched with 0x12 it leaves 0 and is
    // reported.
    return (found.dwFileAttributes & askedOnly & ~searchAttributes) == 0;
}

} // namespace win
