// Files and folders of drive C:: creating folders, deleting files, and (through the headers below)
// attributes and file handles.
#pragma once

#include "platform/win/files_attributes.h"
#include "platform/win/files_io.h"
#include "platform/win/types.h"

namespace win {

// Deletes a file. Fails with ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it or its folder is
// missing, ERROR_ACCESS_DENIED for a folder or a read-only file, ERROR_SHARING_VIOLATION while a process
// uses it, ERROR_INVALID_NAME for wildcards.
BOOL DeleteFileA(LPCSTR fileName);

// Creates one folder; ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND when the folder
// it goes in is missing.
BOOL CreateDirectoryA(LPCSTR pathName, SECURITY_ATTRIBUTES* security);

} // namespace win
