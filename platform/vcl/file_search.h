// File search of the runtime library: FindFirst, FindNext and FindClose over a TSearchRec. The
// attributes asked for say which special entries (hidden and system files, folders) are reported;
// read-only, archive and normal files always are. The functions return 0 for a match and the
// system's error code (ERROR_NO_MORE_FILES at the end) otherwise.
#pragma once

#include <string>

#include "platform/win/find.h"

namespace vcl {

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faAnyFile = 0x3F;

struct TSearchRec {
    int Size = 0;
    int Attr = 0;
    std::string Name;
    int SearchAttr = 0;
    win::HANDLE FindHandle = win::INVALID_HANDLE_VALUE;
    win::WIN32_FIND_DATAA FindData{};
};

int FindFirst(const std::string& path, int attributes, TSearchRec& search);
int FindNext(TSearchRec& search);
void FindClose(TSearchRec& search);

} // namespace vcl
