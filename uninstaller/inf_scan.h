// Whether a setup information (.inf) file names the card driver.
#pragma once

#include <string>

namespace uninstaller {

// Reads the file as text up to the first line that mentions "Zorv7.DRV" (in any case); a Ctrl-Z ends
// the file. EInOutError when it cannot be read.
bool InfReferencesDriver(const std::string& file);

} // namespace uninstaller
