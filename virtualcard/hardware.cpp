#include "virtualcard/hardware.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/win/wow16_arena.h"

namespace virtualcard {

namespace {

// The programs that load the driver have no place of their own for this; each of the driver's opens
// finds the damage anew, so it is told once a process.
void TellOnce(const std::string& problem) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (told.insert(problem).second)
        std::fprintf(stderr, "zorv7.drv: %s\n", DamagedStateAdvice(problem).c_str());
}

} // namespace

Hardware::Hardware(const std::filesystem::path& machineRoot)
    : trace(machineRoot), store(machineRoot, [this](const std::string& problem) {
          trace.Append(TraceLine().Str("op", "state").Str("event", "damaged").Str("reason", problem));
          TellOnce(problem);
      }) {}

std::uint8_t* BlockBytes(std::uint64_t address, std::uint32_t size) {
    if (address > 0xFFFFFFFF)
        return nullptr;
    // The driver reaches 16-bit memory directly, as a 16-bit driver does.
    win::wow16::Arena* arena = win::wow16::Arena::Current();
    return arena ? arena->Resolve(win::DWORD(address), size) : nullptr;
}

void PutWord(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t GetWord(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

} // namespace virtualcard
