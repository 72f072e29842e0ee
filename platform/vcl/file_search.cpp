/*
 * Wraps the system's file search and filters what it finds. FindFirst and FindNext each fetch an
 * entry and leave it to Matching to skip unwanted ones and fill the record.
 */
#include "platform/vcl/file_search.h"

#include "platform/win/errors.h"

namespace vcl {

namespace {

// Skips entries the search does not report; fills the record from the first one it does.
int Matching(TSearchRec& search) {
    // The entry already fetched is tested before another one is read, so it is not lost.
    while (!win::FindMatchesSearchAttributes(search.FindData, win::DWORD(search.SearchAttr)))
        if (!win::FindNextFileA(search.FindHandle, &search.FindData))
            return int(win::GetLastError());
    search.Size = int(search.FindData.nFileSizeLow);
    search.Attr = int(search.FindData.dwFileAttributes);
    search.Name = search.FindData.cFileName;
    return 0;
}

} // namespace

int FindFirst(const std::string& path, int attributes, TSearchRec& search) {
    search.SearchAttr = attributes;
    search.FindHandle = win::FindFirstFileA(path.c_str(), &search.FindData);
    if (search.FindHandle == win::INVALID_HANDLE_VALUE)
        return int(win::GetLastError());
    int result = Matching(search);
    // Without a match the search is closed here, so a caller needs FindClose only after FindFirst
    // has returned 0.
    if (result != 0)
        FindClose(search);
    return result;
}

int FindNext(TSearchRec& search) {
    if (!win::FindNextFileA(search.FindHandle, &search.FindData))
        return int(win::GetLastError());
    return Matching(search);
}

void FindClose(TSearchRec& search) {
    if (search.FindHandle != win::INVALID_HANDLE_VALUE) {
        win::FindClose(search.FindHandle);
        // Resetting the handle makes a second FindClose do nothing.
        search.FindHandle = win::INVALID_HANDLE_VALUE;
    }
}

} // namespace vcl
