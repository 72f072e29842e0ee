// Processes started by this one: their handles, their exit codes, waiting for them to end.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/win/process_handles.h"
#include "platform/win/types.h"

namespace win {

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// A started host program. A thread of its own reaps it (waitpid on its pid only, so no other child's
// status is taken), and the exit code stays until the last reference goes.
class Process : public KernelObject {
public:
    // Starts program with argv { program, argument } in the folder workDir (empty: this process's),
    // with this process's environment. Nothing, and errno in error, when it cannot be started.
    static std::shared_ptr<Process> Start(const std::filesystem::path& program, const std::string& argument,
                                          const std::filesystem::path& workDir, int& error);

    // The exit code once it has ended; a program killed by signal N counts as exit code 128 + N.
    std::optional<DWORD> ExitCode() const;
    // True when it ended within ms milliseconds (INFINITE: waits until it does).
    bool WaitFor(DWORD ms) const;
    DWORD Id() const { return id_; }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable ended;
        std::optional<DWORD> exitCode;
    };
    Process(std::shared_ptr<State> state, DWORD id) : state_(std::move(state)), id_(id) {}

    std::shared_ptr<State> state_; // shared with the reaping thread, which may outlive the handle
    DWORD id_;
};

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
// The process's identifier (the host's pid), or 0 for a handle that is not a process.
DWORD GetProcessId(HANDLE process);
// Processes are the only objects that can be waited for here.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);

} // namespace win
