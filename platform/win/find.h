// File search with Windows wildcards: FindFirstFileA, FindNextFileA, FindClose.
//
// The pattern's last component holds the wildcards and is matched as Windows matches it ("*." keeps its
// meaning: names without an extension); the folder part is an ordinary DOS path. A search lists the
// folder as it was at FindFirstFileA, sorted by name without regard to case; "." and "..", symbolic
// links and host names that Windows could not spell are left out. There are no short (8.3) names:
// cAlternateFileName stays empty, as on volumes without them.
#pragma once

#include <cstddef>

#include "platform/win/files_attributes.h"
#include "platform/win/paths.h"
#include "platform/win/types.h"

namespace win {

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime; // the host keeps none; the last write time stands in
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};

static_assert(sizeof(WIN32_FIND_DATAA) == 320);
static_assert(offsetof(WIN32_FIND_DATAA, ftCreationTime) == 4);
static_assert(offsetof(WIN32_FIND_DATAA, ftLastAccessTime) == 12);
static_assert(offsetof(WIN32_FIND_DATAA, ftLastWriteTime) == 20);
static_assert(offsetof(WIN32_FIND_DATAA, nFileSizeHigh) == 28);
static_assert(offsetof(WIN32_FIND_DATAA, nFileSizeLow) == 32);
static_assert(offsetof(WIN32_FIND_DATAA, dwReserved0) == 36);
static_assert(offsetof(WIN32_FIND_DATAA, cFileName) == 44);
static_assert(offsetof(WIN32_FIND_DATAA, cAlternateFileName) == 304);

// The first match and a search handle for the rest; INVALID_HANDLE_VALUE with ERROR_PATH_NOT_FOUND
// when the folder is missing, ERROR_FILE_NOT_FOUND when nothing matches.
HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData);
// The next match; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE findFile);

// Whether the component library's file search, asked for searchAttributes, reports a found entry:
// folders, hidden and system files only when asked for; read-only, archive and normal files always.
bool FindMatchesSearchAttributes(const WIN32_FIND_DATAA& found, DWORD searchAttributes);

} // namespace win
