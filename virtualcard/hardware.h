// What the driver's entries share within a process: the cards' state and the trace of the machine,
// and the lock that makes the driver's calls one at a time.
#pragma once

#include <filesystem>
#include <mutex>

#include "virtualcard/state_store.h"
#include "virtualcard/trace.h"

namespace virtualcard {

struct Hardware {
    explicit Hardware(const std::filesystem::path& machineRoot);

    std::mutex mutex;
    Trace trace;
    StateStore store; // a damaged state file is traced and told on stderr
};

// The flat bytes of a 16:16 block address when size bytes from it lie in one live block, else nullptr.
std::uint8_t* BlockBytes(std::uint64_t address, std::uint32_t size);

void PutWord(std::uint8_t* bytes, std::uint32_t value); // little-endian, as the 16-bit side reads it
std::uint32_t GetWord(const std::uint8_t* bytes);

} // namespace virtualcard
