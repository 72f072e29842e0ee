// hardware/zorv7.state: the cards' state, shared by every process of a machine.
//
// Readers take the file as it is (it is only ever replaced whole) and read it again when it changed:
// at once after a writer of this library (it raises the generation on the machine's shared page), and
// within kRecheckInterval after any other change of the file (an edit by hand: the driver answers
// about ten requests a second while meters run, and a look at the file for each cost more than the
// answer itself).
// Writers hold hardware/zorv7.state.lock, read the file afresh and replace it (win::host::ReplaceFile),
// so a writer killed at any point, or a power cut, leaves the old or the new state. A missing file
// means a machine without cards. A damaged one reads as a machine without cards too, but it is never
// written over: what it held may still be mended by hand, and only Write replaces it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/win/host_file.h"
#include "virtualcard/shared_page.h"
#include "virtualcard/state.h"

namespace virtualcard {

class StateStore {
public:
    static constexpr std::chrono::milliseconds kRecheckInterval{1000};

    // onDamaged is told "<file>: <what>" when the file is found damaged.
    StateStore(const std::filesystem::path& machineRoot,
               std::function<void(const std::string&)> onDamaged = {});

    // The current state; the reference stays valid until the next call on this store.
    const CardsState& Current();

    // "<file>: <what>" while the file is damaged.
    const std::optional<std::string>& Problem();

    // Changes the state under the lock and stores it (only when it changed). False, with nothing
    // stored, when the file is damaged, change returns false or the file cannot be written.
    bool Update(const std::function<bool(CardsState&)>& change,
                win::host::Sync sync = win::host::Sync::Durable);

    // Replaces the state whatever the file holds.
    bool Write(const CardsState& state);

private:
    struct Stamp {
        ino_t inode;
        std::int64_t modified; // ns
        std::int64_t changed;  // ns
        off_t size;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);
    // The file's state; a missing or damaged one (reported, and kept in problem_) reads as a machine
    // without cards.
    CardsState ReadFile();
    bool Store(const CardsState& state, win::host::Sync sync = win::host::Sync::Durable);

    std::filesystem::path file_;
    std::filesystem::path lockFile_;
    std::function<void(const std::string&)> onDamaged_;
    std::optional<std::string> problem_;
    std::shared_ptr<SharedPage> page_;
    std::uint64_t generation_ = 0;
    std::chrono::steady_clock::time_point checked_;
    std::optional<Stamp> stamp_;
    bool loaded_ = false;
    CardsState current_;
};

// What to say about a damaged state file ("<file>: <what>"): what it means and how to make it anew.
std::string DamagedStateAdvice(const std::string& problem);

// The state file of a machine.
std::filesystem::path StateFile(const std::filesystem::path& machineRoot);

} // namespace virtualcard
