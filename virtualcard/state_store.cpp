/*
 * Loads, caches and replaces one machine's card state. Current hands out the cached copy until the
 * shared page's generation, the recheck interval or the file's stamp calls for another look;
 * ReadFile then parses the file and keeps any damage in problem_. Update and Write take the lock
 * file first and end in Store, which replaces the file and then raises the generation, so that
 * other stores notice.
 */
#include "virtualcard/state_store.h"

#include <fstream>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "virtualcard/state_json.h"

namespace virtualcard {

namespace fs = std::filesystem;
using win::host::FileLock;

namespace {

constexpr mode_t kLockMode = 0600;

enum class Read { Sound, Missing, Damaged };

Read ReadState(const fs::path& file, CardsState& state, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Read::Missing;
    // With exceptions turned off, bad text comes back as a discarded value and ends as Damaged
    // instead of a throw.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return Read::Damaged;
    }
    auto parsed = StateFromJson(json, error);
    if (!parsed)
        return Read::Damaged;
    state = *parsed;
    return Read::Sound;
}

} // namespace

fs::path StateFile(const fs::path& machineRoot) {
    return win::HardwareDir(machineRoot) / "zorv7.state";
}

std::string DamagedStateAdvice(const std::string& problem) {
    return "the cards' state is damaged (" + problem +
           "): it is left as it is and the machine has no cards until it is mended, or made anew with "
           "\"zorvctl card reset --cards N\"";
}

StateStore::StateStore(const fs::path& machineRoot, std::function<void(const std::string&)> onDamaged)
    : file_(StateFile(machineRoot)), lockFile_(StateFile(machineRoot).string() + ".lock"),
      onDamaged_(std::move(onDamaged)), page_(SharedPage::Open(machineRoot)) {}

std::optional<StateStore::Stamp> StateStore::StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    // A file swapped in under the same name normally has another inode, and an edit in place moves
    // the times, so either gives a different stamp.
    return Stamp{st.st_ino, ns(st.st_mtim), ns(st.st_ctim), st.st_size};
}

const CardsState& StateStore::Current() {
    // A real-time bound on how stale a cached state may be, not program time: so not the process clock.
    auto now = std::chrono::steady_clock::now();
    std::uint64_t generation = page_ ? page_->StateGeneration() : 0;
    // Without a shared page this shortcut never applies and each call stats the file. With one, a
    // call 400 ms after the last check with the generation unchanged does not look at the file.
    if (loaded_ && page_ && generation == generation_ && now - checked_ < kRecheckInterval)
        return current_;
    // Taken before the file is read: a writer finishing in between leaves a higher number on the
    // page, so the next call looks again.
    generation_ = generation;
    checked_ = now;
    auto stamp = StampOf(file_);
    // Two empty stamps are equal too, so a file that stays missing is not read again.
    if (loaded_ && stamp == stamp_)
        return current_;
    // A change after the stamp was taken shows as another stamp next time.
    current_ = ReadFile();
    stamp_ = stamp;
    loaded_ = true;
    return current_;
}

const std::optional<std::string>& StateStore::Problem() {
    Current();
    return problem_;
}

CardsState StateStore::ReadFile() {
    CardsState state;
    std::string error;
    Read read = ReadState(file_, state, error);
    std::optional<std::string> problem;
    if (read == Read::Damaged)
        problem = file_.string() + ": " + error;
    // Told once for each damage found, not on every read of the same file.
    if (problem && problem != problem_ && onDamaged_)
        onDamaged_(*problem);
    problem_ = problem;
    return read == Read::Sound ? state : DefaultState(0);
}

bool StateStore::Update(const std::function<bool(CardsState&)>& change, win::host::Sync sync) {
    FileLock lock(lockFile_, kLockMode);
    if (!lock)
        return false;
    // Not taken from current_, which may predate another process's write and would undo it when
    // stored.
    CardsState state = ReadFile();
    CardsState before = state;
    if (problem_ || !change(state))
        return false;
    // An unchanged state is a success without a write. current_ is left alone; the next Current
    // finds the new state by generation or stamp.
    return state == before || Store(state, sync);
}

bool StateStore::Write(const CardsState& state) {
    FileLock lock(lockFile_, kLockMode);
    return lock && Store(state);
}

bool StateStore::Store(const CardsState& state, win::host::Sync sync) {
    if (!win::host::ReplaceFile(file_, StateToJson(state).dump(2) + '\n', sync))
        return false;
    // Raised after the replacement. The other way round, a reader could note the new generation,
    // keep the old state and not look again until the interval had passed.
    if (page_)
        page_->RaiseStateGeneration();
    return true;
}

} // namespace virtualcard
