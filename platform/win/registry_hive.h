// A hive file of the machine as this process sees it.
//
// Reading takes no lock: the file is only ever replaced whole (rename), so a reader sees the old or
// the new file. The parsed tree is kept and re-read only when the file changed: one stat per call,
// compared with the file read last, which stays open so that its inode number cannot be reused.
//
// A change takes an exclusive flock on registry/<hive>.lock, re-reads the file if it changed, applies
// the change and replaces the file (host::ReplaceFile): a writer killed at any point leaves the old
// file or the new one.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/win/host_file.h"
#include "platform/win/registry_tree.h"

namespace win::reg {

class Hive {
public:
    Hive(std::filesystem::path file, std::string rootName);
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    // The tree as the file holds it now (what was sound, if the file has a problem).
    const Key& Read();
    // "<file>:<line>: <what>" when the file did not read soundly; it is then never written.
    const std::optional<std::string>& Problem();

    // Runs change on the freshest tree under the hive's lock and writes the file when change
    // succeeds and sets changed. change must leave the tree alone when it fails.
    LONG Change(const std::function<LONG(Key& root, bool& changed)>& change);

private:
    friend LONG EndBatch(bool commit);

    void Refresh();
    LONG Lock();
    void Unlock();
    LONG Write();

    std::filesystem::path file_;
    std::string rootName_;
    Key tree_;
    std::optional<std::string> problem_;
    bool fresh_ = false;   // tree_ matches the file of stamp_
    host::Fd heldFd_;      // the file read or written last; empty when there was none
    struct stat stamp_ {}; // of heldFd_
    host::FileLock lock_;  // while the lock is held
    bool dirty_ = false;   // batched changes not yet written
};

// The process's hive for a file, made on first use.
Hive& HiveAt(const std::filesystem::path& file, const std::string& rootName);

// Guards the hives and the handle table; held by RegistryTransaction across calls.
std::recursive_mutex& RegistryMutex();

// While a batch is open, Change keeps each hive it touches locked and only marks it changed;
// EndBatch writes the changed hives (commit) or drops their changes, and unlocks them.
bool BatchOpen();
void BeginBatch();
LONG EndBatch(bool commit);

} // namespace win::reg
