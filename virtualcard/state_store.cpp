#include "virtualcard/state_store.h"

#include <fstream>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "virtualcard/state_json.h"

namespace virtualcard {

namespace fs = std::filesystem;
using win::host::FileLock;

namespace {

constexpr int kCardsAfterReset = 1; // the default machine's
constexpr mode_t kLockMode = 0600;

enum class Read { Sound, Missing, Damaged };

Read ReadState(const fs::path& file, CardsState& state, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Read::Missing;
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

StateStore::StateStore(const fs::path& machineRoot, std::function<void(const std::string&)> onReset)
    : file_(StateFile(machineRoot)), lockFile_(StateFile(machineRoot).string() + ".lock"),
      onReset_(std::move(onReset)), page_(SharedPage::Open(machineRoot)) {}

std::optional<StateStore::Stamp> StateStore::StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return Stamp{st.st_ino, ns(st.st_mtim), ns(st.st_ctim), st.st_size};
}

const CardsState& StateStore::Current() {
    // A real-time bound on how stale a cached state may be, not program time: so not the process clock.
    auto now = std::chrono::steady_clock::now();
    std::uint64_t generation = page_ ? page_->StateGeneration() : 0;
    if (loaded_ && page_ && generation == generation_ && now - checked_ < kRecheckInterval)
        return current_;
    generation_ = generation;
    checked_ = now;
    auto stamp = StampOf(file_);
    if (loaded_ && stamp == stamp_)
        return current_;
    // A change after the stamp was taken shows as another stamp next time.
    CardsState state;
    std::string error;
    switch (ReadState(file_, state, error)) {
    case Read::Sound:
        break;
    case Read::Missing:
        state = DefaultState(0);
        break;
    case Read::Damaged: {
        FileLock lock(lockFile_, kLockMode); // so that one process sets it back
        state = ReadFile();
        break;
    }
    }
    current_ = state;
    stamp_ = stamp;
    loaded_ = true;
    return current_;
}

CardsState StateStore::ReadFile() {
    CardsState state;
    std::string error;
    switch (ReadState(file_, state, error)) {
    case Read::Sound:
        return state;
    case Read::Missing:
        return DefaultState(0);
    case Read::Damaged:
        break;
    }
    state = DefaultState(kCardsAfterReset);
    Store(state);
    if (onReset_)
        onReset_(error);
    return state;
}

bool StateStore::Update(const std::function<bool(CardsState&)>& change, win::host::Sync sync) {
    FileLock lock(lockFile_, kLockMode);
    if (!lock)
        return false;
    CardsState state = ReadFile();
    CardsState before = state;
    if (!change(state))
        return false;
    return state == before || Store(state, sync);
}

bool StateStore::Write(const CardsState& state) {
    FileLock lock(lockFile_, kLockMode);
    return lock && Store(state);
}

bool StateStore::Store(const CardsState& state, win::host::Sync sync) {
    if (!win::host::ReplaceFile(file_, StateToJson(state).dump(2) + '\n', sync))
        return false;
    if (page_)
        page_->RaiseStateGeneration();
    return true;
}

} // namespace virtualcard
