// Ways a machine folder gets damaged, each on one file.
#pragma once

#include <filesystem>
#include <string>

namespace zorvtest {

struct MachineDamage {
    const char* name;
    std::filesystem::path (*file)(const std::filesystem::path& root);
    void (*damage)(const std::filesystem::path& file);
};

// The file's bytes; nothing for a folder or a missing file.
std::string ReadBytes(const std::filesystem::path& file);

// Junk of a fixed seed, with no byte that a text reader would stop at or take as a byte-order mark.
std::string BinaryJunk(std::size_t bytes);

} // namespace zorvtest
