// Private profiles: reading and writing ini files such as system.ini and control.ini.
//
// A file named without a path (no "\", "/" or drive) is that file in the Windows directory; a NULL
// file name means win.ini. A missing file reads as empty. The file rules are those of
// platform/win/profile_document.h; the locking and atomic replacement those of profile_file.h.
//
// Buffers: a single value is cut to size - 1 bytes and the result is the number of bytes copied; a
// list (names, each zero-terminated, then a final zero) that does not fit is cut and ends in two
// zeros, and the result is size - 2. A cut never splits a UTF-8 character, so the result can then
// be a little smaller.
#pragma once

#include "platform/win/types.h"

namespace win {

// With a NULL section: the section names; with a NULL key: the keys of the section (an empty list
// when it is missing); otherwise the key's value or, when it is missing (last error
// ERROR_FILE_NOT_FOUND), the default without its trailing blanks (NULL means "").
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR file);

// The value's leading decimal digits; the default when the key is missing or empty, 0 when the value
// is negative or does not start with a digit.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file);

// Sets key = value in the section (both made when missing); a NULL value deletes the key, a NULL key
// the whole section with its lines. Deleting what is not there succeeds without touching the file.
// All three NULL only asks to flush a cache, which does not exist here: FALSE, as Windows answers.
// FALSE with the last error set when the file cannot be written; the file is then unchanged.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

} // namespace win
