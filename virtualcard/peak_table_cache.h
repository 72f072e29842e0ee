// The peak tables of the files that devices play, in this process: each file decoded once, and again
// when its modification time or size changed. The file is looked at no more than once per recheck
// interval, so a poll costs a lookup: no file access, no allocation.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "virtualcard/peak_table.h"

namespace virtualcard {

class PeakTableCache {
public:
    static constexpr std::chrono::milliseconds kRecheckInterval{1000};

    explicit PeakTableCache(std::chrono::milliseconds recheck = kRecheckInterval) : recheck_(recheck) {}

    // The file's table; nullptr while the file is missing or cannot be decoded (it plays silence).
    std::shared_ptr<const PeakTable> Find(const std::string& path);

    // Decodes the file now and keeps its table; nullptr, with libsndfile's reason in error, when it
    // cannot be decoded.
    std::shared_ptr<const PeakTable> Load(const std::string& path, std::string& error);

private:
    struct Stamp {
        ino_t inode;
        std::int64_t modifiedNs;
        off_t size;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Entry {
        std::optional<Stamp> stamp; // when last looked at; nothing: missing
        std::chrono::steady_clock::time_point checked;
        std::shared_ptr<const PeakTable> table;
    };
    static std::optional<Stamp> StampOf(const std::string& path);
    // Decodes the file, stamped as given, into the entry, whatever the entry held.
    static void Refresh(Entry& entry, const std::string& path, std::optional<Stamp> stamp,
                        std::string& error);

    std::chrono::milliseconds recheck_;
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The process's cache, which the driver's peak answers use.
PeakTableCache& ProcessPeakTables();

} // namespace virtualcard
