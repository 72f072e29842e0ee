/*
 * Finds the machine folder from the environment, derives its subfolders and checks at program
 * start that they can be used. RequireMachine ties this together: it records the program name,
 * tests that the machine exists, then prepares run/, and ends the process if either check fails.
 * Callers that cache something per machine use MachineRootChanged, which compares a shared
 * generation counter before it looks at the environment.
 */
#include "platform/win/machine.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace fs = std::filesystem;

namespace {
std::mutex nameMutex;
std::string programName = "program";
std::atomic<std::uint64_t> environmentGeneration{1}; // a new choice starts at 0: read at once
} // namespace

fs::path MachineRoot() {
    // An empty variable counts as unset. HOME=/home/me gives /home/me/.zorv7, and with neither
    // variable set the root is /tmp/.zorv7.
    if (const char* prefix = std::getenv("ZORV_PREFIX"); prefix && *prefix)
        return fs::path(prefix);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".zorv7";
}

bool MachineRootChanged(MachineRootChoice& seen) {
    const std::uint64_t generation = environmentGeneration.load(std::memory_order_acquire);
    if (seen.environment == generation)
        return false;
    // Recorded even if the variables prove unchanged, so the next call can return early.
    seen.environment = generation;
    const char* prefix = std::getenv("ZORV_PREFIX");
    const char* home = std::getenv("HOME");
    // Unset and empty compare equal, just as MachineRoot treats them alike.
    auto same = [](const std::string& was, const char* now) { return was == (now ? now : ""); };
    if (same(seen.prefix, prefix) && same(seen.home, home))
        return false;
    seen.prefix = prefix ? prefix : "";
    seen.home = home ? home : "";
    return true;
}

void MachineEnvironmentChanged() {
    environmentGeneration.fetch_add(1, std::memory_order_acq_rel);
}

fs::path DriveCDir(const fs::path& root) {
    return root / "drive_c";
}
fs::path RegistryDir(const fs::path& root) {
    return root / "registry";
}
fs::path HardwareDir(const fs::path& root) {
    return root / "hardware";
}
fs::path RunDir(const fs::path& root) {
    return root / "run";
}

bool MachineExists(const fs::path& root) {
    // With an error code, is_directory answers false on a failure instead of throwing.
    std::error_code ec;
    return fs::is_directory(DriveCDir(root) / "WINDOWS", ec) && fs::is_directory(RegistryDir(root), ec);
}

fs::path EnsureRunDir() {
    fs::path run = RunDir(MachineRoot());
    std::error_code ec;
    fs::create_directories(run, ec);
    ::chmod(run.c_str(), 0700);
    return run;
}

void SetProgramName(std::string name) {
    std::lock_guard lock(nameMutex);
    programName = std::move(name);
}

const std::string& ProgramName() {
    std::lock_guard lock(nameMutex);
    return programName;
}

std::optional<std::string> RunDirProblem() {
    fs::path run = EnsureRunDir();
    std::error_code ec;
    if (!fs::is_directory(run, ec))
        return run.string() + " is not a folder";
    // Creating a file in a folder takes both write and search permission.
    if (::access(run.c_str(), W_OK | X_OK) != 0)
        return run.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

void RequireMachine(std::string program) {
    SetProgramName(program);
    fs::path root = MachineRoot();
    // Must come before RunDirProblem, whose EnsureRunDir would create a missing root along with
    // run/.
    if (MachineExists(root)) {
        if (auto problem = RunDirProblem()) {
            std::fprintf(stderr,
                         "%s: %s: the machine's per-run files (sockets, 16-bit memory, trace) need a folder "
                         "there that this user can write; remove what is in its way or give it mode 0700\n",
                         program.c_str(), problem->c_str());
            std::exit(1);
        }
        return;
    }
    std::fprintf(stderr,
                 "%s: no machine at %s (drive_c/WINDOWS and registry/ are missing).\n"
                 "Create one with:  zorvctl machine create\n"
                 "(ZORV_PREFIX chooses another machine folder.)\n",
                 program.c_str(), root.c_str());
    std::exit(1);
}

fs::path HostProgramDir() {
    if (const char* dir = std::getenv("ZORV_BIN_DIR"); dir && *dir)
        return fs::path(dir);
    std::error_code ec;
    // The link leads to the running executable whatever the current folder is; that folder serves
    // only when the link cannot be read.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

} // namespace win
