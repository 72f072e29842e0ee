/*
 * Reads a machine's files and registry into sorted maps and reports the difference between two
 * such maps as lines of text. SnapshotFiles walks the folder tree and SnapshotRegistry parses the
 * text export of two root keys; both overloads of Changes share Compare. Snapshots hold copies, so
 * one taken before a run stays as it was.
 */
#include "tests/uninstaller/machine_snapshot.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/win/registry.h"

namespace uninstalltest {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

void AddKeys(win::HKEY root, RegistrySnapshot& snapshot) {
    std::string text;
    if (win::RegistryExportText(root, "", text) != 0)
        throw std::runtime_error("cannot export the registry");
    std::istringstream lines(text);
    std::string line, key;
    while (std::getline(lines, line)) {
        // getline takes off only the newline, so a line that ended in CR LF still carries the CR.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            key = line.substr(1, line.size() - 2);
            // Indexing alone makes the entry, so a key without values is in the snapshot too.
            snapshot[key];
        } else if (!line.empty() && line != "REGEDIT4") {
            snapshot[key].push_back(line);
        }
    }
}

template <class Map, class Same>
std::vector<std::string> Compare(const Map& before, const Map& after, Same same) {
    std::vector<std::string> changes;
    for (const auto& [name, entry] : before) {
        auto it = after.find(name);
        if (it == after.end())
            changes.push_back("removed " + name);
        else if (!same(entry, it->second))
            changes.push_back("changed " + name);
    }
    for (const auto& [name, entry] : after)
        if (!before.contains(name))
            changes.push_back("added " + name);
    // The order is that of the finished lines: added, then changed, then removed, each by name.
    // Expected lists must be sorted the same way.
    std::sort(changes.begin(), changes.end());
    return changes;
}

} // namespace

FileSnapshot SnapshotFiles(const fs::path& root) {
    FileSnapshot snapshot;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = fs::relative(it->path(), root).generic_string();
        // The name is relative to the root, so only the top-level run folder is skipped;
        // drive_c/run would still be read.
        if (name == "run") {
            it.disable_recursion_pending();
            continue;
        }
        FileEntry entry;
        entry.folder = it->is_directory();
        entry.readOnly = (it->status().permissions() & fs::perms::owner_write) == fs::perms::none;
        if (!entry.folder) {
            std::ifstream in(it->path(), std::ios::binary);
            entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        snapshot[name] = std::move(entry);
    }
    return snapshot;
}

RegistrySnapshot SnapshotRegistry() {
    RegistrySnapshot snapshot;
    AddKeys(win::HKEY_LOCAL_MACHINE, snapshot);
    AddKeys(win::HKEY_CURRENT_USER, snapshot);
    return snapshot;
}

std::vector<std::string> Changes(const FileSnapshot& before, const FileSnapshot& after) {
    return Compare(before, after, std::equal_to<FileEntry>());
}

std::vector<std::string> Changes(const RegistrySnapshot& before, const RegistrySnapshot& after) {
    return Compare(before, after, std::equal_to<std::vector<std::string>>());
}

bool InSubtree(const std::string& key, const std::string& subtree) {
    std::string k = Lower(key), s = Lower(subtree);
    // The backslash keeps siblings apart: ENUM\PCI2 starts with ENUM\PCI but does not lie below
    // it.
    return k == s || k.starts_with(s + "\\");
}

} // namespace uninstalltest
