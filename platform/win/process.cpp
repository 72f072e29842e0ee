/*
 * Starts host programs and publishes their end to waiting threads. Process::Start gives each child
 * a detached thread that blocks in waitpid, stores the exit code in the shared State under its
 * mutex and wakes the waiters; ExitCode and WaitFor just read that State. The handle functions at
 * the end find the Process behind a handle and translate its answers into Windows results.
 */
#include "platform/win/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/win/errors.h"

extern char** environ;

namespace win {

namespace {

DWORD ExitCodeOfStatus(int status) {
    // The exit status has a meaning only after a normal exit, so signals are tested first.
    // SIGKILL, number 9, gives 137.
    if (WIFSIGNALED(status))
        return 128 + DWORD(WTERMSIG(status));
    return DWORD(WEXITSTATUS(status));
}

// posix_spawn rather than fork: this process has threads, and the child must start clean of them.
int Spawn(const std::filesystem::path& program, const std::string& argument,
          const std::filesystem::path& workDir, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The folder changes in the child alone; this process's current directory is shared by its
    // threads and stays as it is.
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    // A new program starts with no signal blocked and with SIGPIPE at its default.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags posix_spawn would ignore the mask and the default set given above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv wants writable char pointers, hence the copies, which must stay alive until posix_spawn
    // returns.
    std::string programText = program.string();
    std::string argumentText = argument;
    std::vector<char*> argv{programText.data(), argumentText.data(), nullptr};
    // The error number is the return value, not errno. PATH is not searched.
    int error = posix_spawn(&pid, programText.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

std::shared_ptr<Process> Process::Start(const std::filesystem::path& program, const std::string& argument,
                                        const std::filesystem::path& workDir, int& error) {
    pid_t pid = 0;
    error = Spawn(program, argument, workDir, pid);
    if (error != 0)
        return nullptr;
    auto state = std::make_shared<State>();
    // The thread holds its own reference to the State, so it can finish after the Process object
    // is gone.
    std::thread([pid, state] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so the call is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Setting the code under the mutex that WaitFor holds while testing it means that no
        // wake-up is missed.
        std::lock_guard lock(state->mutex);
        state->exitCode = ExitCodeOfStatus(status);
        state->ended.notify_all();
    }).detach();
    return std::shared_ptr<Process>(new Process(std::move(state), DWORD(pid)));
}

std::optional<DWORD> Process::ExitCode() const {
    std::lock_guard lock(state_->mutex);
    return state_->exitCode;
}

bool Process::WaitFor(DWORD ms) const {
    std::unique_lock lock(state_->mutex);
    // Covers a process that ended before the wait began, as well as spurious wake-ups.
    auto ended = [this] { return state_->exitCode.has_value(); };
    if (ms == INFINITE) {
        state_->ended.wait(lock, ended);
        return true;
    }
    // With ms = 0 this is a plain poll of the current state.
    return state_->ended.wait_for(lock, std::chrono::milliseconds(ms), ended);
}

// Exit codes here stay within 0 to 255, so STILL_ACTIVE (259) cannot be mistaken for a real one.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    auto object = KernelObjectOf<Process>(process);
    if (!object)
        return FALSE;
    if (!exitCode) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    *exitCode = object->ExitCode().value_or(STILL_ACTIVE);
    return TRUE;
}

DWORD GetProcessId(HANDLE process) {
    auto object = KernelObjectOf<Process>(process);
    return object ? object->Id() : 0;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    // This reference keeps the Process alive during the wait, even if another thread closes the
    // handle.
    auto object = KernelObjectOf<Process>(handle);
    if (!object)
        return WAIT_FAILED;
    return object->WaitFor(ms) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

} // namespace win
