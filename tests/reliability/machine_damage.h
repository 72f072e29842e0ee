// Ways a machine folder gets damaged, each on one file, and what the programs must do about it: keep the
// file as it is (a store they could not read) or mend it (what they own outright).
#pragma once

#include <filesystem>
#include <string>

namespace zorvtest {

enum class AfterwardsTheFile {
    IsKept,   // byte for byte
    IsMended, // made sound again (its check says so) by a program that uses it, or kept
};

struct MachineDamage {
    const char* name;
    std::filesystem::path (*file)(const std::filesystem::path& root);
    void (*damage)(const std::filesystem::path& file);
    AfterwardsTheFile afterwards;
    // For IsMended: true when the file is sound.
    bool (*sound)(const std::filesystem::path& file) = nullptr;
};

std::string ReadBytes(const std::filesystem::path& file);

// Junk of a fixed seed, with no byte that a text reader would stop at or take as a byte-order mark.
std::string BinaryJunk(std::size_t bytes);

} // namespace zorvtest
