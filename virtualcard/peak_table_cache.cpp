#include "virtualcard/peak_table_cache.h"

namespace virtualcard {

std::optional<PeakTableCache::Stamp> PeakTableCache::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, st.st_size};
}

void PeakTableCache::Refresh(Entry& entry, const std::string& path, std::optional<Stamp> stamp,
                             std::string& error) {
    entry.stamp = stamp;
    entry.checked = std::chrono::steady_clock::now();
    entry.table.reset();
    if (auto table = DecodePeakTable(path, error))
        entry.table = std::make_shared<const PeakTable>(std::move(*table));
}

std::shared_ptr<const PeakTable> PeakTableCache::Find(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto [found, added] = entries_.try_emplace(path);
    Entry& entry = found->second;
    // A real-time bound on how stale a table may be, not program time: so not the process clock.
    auto now = std::chrono::steady_clock::now();
    if (!added && now - entry.checked < recheck_)
        return entry.table;
    entry.checked = now;
    // Taken before decoding: a change meanwhile shows as another stamp at the next check.
    auto stamp = StampOf(path);
    if (!added && stamp == entry.stamp)
        return entry.table;
    std::string error;
    Refresh(entry, path, stamp, error);
    return entry.table;
}

std::shared_ptr<const PeakTable> PeakTableCache::Load(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[path];
    Refresh(entry, path, StampOf(path), error);
    return entry.table;
}

PeakTableCache& ProcessPeakTables() {
    static PeakTableCache cache;
    return cache;
}

} // namespace virtualcard
