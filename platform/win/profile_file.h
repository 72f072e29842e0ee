// Reading and replacing ini files on the host.
//
// A write is a locked read-modify-replace: under an exclusive flock on run/profiles.lock (one lock for
// every ini file of the machine, so nothing extra appears on drive C:), the file is read again, the
// edit applied, and the file replaced (host::ReplaceFile: a temporary file in the same folder, synced
// and renamed over the original, keeping its permissions). Readers take no lock: they see the old or the new
// file, never a mix, and no update of another process is lost.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/win/profile_document.h"
#include "platform/win/types.h"

namespace win::ini {

// The file's text; a missing or unreadable file reads as empty.
Document Load(const std::filesystem::path& file);

// Applies edit to the file's current text and replaces the file when edit reports a change. An
// existing file without its owner-write bit counts as read-only (as the DOS attribute would), for
// root too. FALSE with the last error set when the file cannot be read or written, or when it is not
// editable (ERROR_BAD_FORMAT); the file is then unchanged.
BOOL Update(const std::filesystem::path& file, const std::function<bool(Document&)>& edit);

} // namespace win::ini
