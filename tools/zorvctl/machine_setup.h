// Making a machine: the folder of a Windows installation as the card driver's setup leaves it, or a
// bare one without any trace of the driver.
#pragma once

#include <filesystem>
#include <string>

namespace zorvctl {

struct MachineOptions {
    int cards = 1;      // virtual cards, 0 to 4
    bool bare = false;  // no trace of the driver
    bool force = false; // replace an existing machine
};

// Creates the machine at root (the registry goes through the API, so ZORV_PREFIX must name root).
// Returns an empty string on success, else what went wrong. An existing machine is kept (and reported
// as an error) unless options.force.
std::string CreateMachine(const std::filesystem::path& root, const MachineOptions& options);

} // namespace zorvctl
