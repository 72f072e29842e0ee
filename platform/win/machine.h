// The machine: a folder that stands for a Windows installation (drive C:, the registry hives, the
// virtual cards, per-run files). Chosen by ZORV_PREFIX, default ~/.zorv7.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The machine folder this process uses (read from the environment on every call).
std::filesystem::path MachineRoot();

// What chooses the machine root, as last seen by a caller that keeps something per machine.
struct MachineRootChoice {
    std::uint64_t environment = 0; // the environment's generation when it was last read
    std::string prefix;            // ZORV_PREFIX
    std::string home;              // HOME
};
// True, with `seen` brought up to date, when the environment now chooses another root than `seen`
// says. The environment is read again only after MachineEnvironmentChanged (a driver request asks on
// every call, and reading it walks every variable); allocates only when the root changed.
bool MachineRootChanged(MachineRootChoice& seen);
// The programs never change their environment; a test that points its process at another machine
// says so after it did.
void MachineEnvironmentChanged();

// Folders of a machine.
std::filesystem::path DriveCDir(const std::filesystem::path& root);
std::filesystem::path RegistryDir(const std::filesystem::path& root);
std::filesystem::path HardwareDir(const std::filesystem::path& root);
std::filesystem::path RunDir(const std::filesystem::path& root);

// True when the folder holds a machine (drive C: with its Windows directory, and the registry).
bool MachineExists(const std::filesystem::path& root);

// The run/ folder of this process's machine, created with mode 0700 when missing.
std::filesystem::path EnsureRunDir();

// Names this process (used for its automation socket and in records it leaves in run/).
void SetProgramName(std::string name);
const std::string& ProgramName();

// What keeps the run/ folder of this process's machine from being used (made when missing), if anything.
std::optional<std::string> RunDirProblem();

// Program entry check: when there is no machine, prints what is missing and the command that
// creates one, and ends the process with exit code 1; likewise, with what to do, when its run/ folder
// cannot be used. Also sets the program name.
void RequireMachine(std::string program);

// Folder of the host programs (zorv795, rundll, ...): ZORV_BIN_DIR, or the folder of this executable.
std::filesystem::path HostProgramDir();

} // namespace win
