// What a machine holds, to compare before and after a run: its files and folders (run/ aside, which
// only holds per-run files), and every key of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER with its values.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace uninstalltest {

struct FileEntry {
    bool folder = false;
    bool readOnly = false;
    std::string bytes;
    bool operator==(const FileEntry&) const = default;
};
// By path relative to the machine, with "/".
using FileSnapshot = std::map<std::string, FileEntry>;
FileSnapshot SnapshotFiles(const std::filesystem::path& root);

// By full key name ("HKEY_LOCAL_MACHINE\ENUM\..."): the key's value lines as exported.
using RegistrySnapshot = std::map<std::string, std::vector<std::string>>;
// Of this process's machine (ZORV_PREFIX).
RegistrySnapshot SnapshotRegistry();

// "added X", "changed X", "removed X", sorted.
std::vector<std::string> Changes(const FileSnapshot& before, const FileSnapshot& after);
std::vector<std::string> Changes(const RegistrySnapshot& before, const RegistrySnapshot& after);

// Whether key is the subtree's root or lies below it, without regard to case.
bool InSubtree(const std::string& key, const std::string& subtree);

} // namespace uninstalltest
