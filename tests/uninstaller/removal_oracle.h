// What a complete removal pass must do to a machine, worked out from the machine as it was before:
// the driver's traces go, everything else stays as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/uninstaller/machine_snapshot.h"

namespace uninstalltest {

// Files that go and files that change (the ini files and the hives), in Changes' form.
std::vector<std::string> ExpectedFileChanges(const FileSnapshot& before);
// Keys that go with their subtrees (the software keys as the entries name them) and the Run key.
std::vector<std::string> ExpectedRegistryChanges(const RegistrySnapshot& before);

// The text without its sections whose first word is "Zorv7" in any case (header to next header).
std::string WithoutDriverSections(const std::string& ini);
// The text without its lines that set "Zorv7Applet".
std::string WithoutAppletLine(const std::string& ini);

// Text comparison without regard to ASCII case.
std::string Lower(std::string text);

// Checks (with gtest) that a complete pass took exactly the driver's traces off the machine at root,
// whose files and registry were before as given: files and keys, the ini files' lines and the other
// autostart values.
void ExpectOnlyDriverTracesRemoved(const std::filesystem::path& root, const FileSnapshot& files,
                                   const RegistrySnapshot& registry);

} // namespace uninstalltest
