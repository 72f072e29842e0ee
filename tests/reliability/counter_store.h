// A store of the machine seen as counters, for the kill and concurrency runs: one counter per writer
// slot and one shared counter that every update raises, so that after any kill the shared counter must
// equal the sum of the slots' counters (an update is all or nothing) and no slot may fall below what its
// writer reported done.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zorvtest {

inline constexpr int kCounterSlots = 4;

// What a store's file holds, read as it is.
struct Counters {
    std::optional<std::string> problem; // the file does not read soundly, or its fixed content changed
    std::array<std::uint32_t, kCounterSlots> slot{};
    std::uint32_t shared = 0;
};

class CounterStore {
public:
    virtual ~CounterStore() = default;

    // Writes the store afresh in the current machine: fixed content that no update touches, and every
    // counter 0.
    virtual void Prepare() = 0;
    // In one transaction of the store: checks that the slot's counter holds value - 1, sets it to value
    // and raises the shared counter by one. What went wrong, or nothing.
    virtual std::optional<std::string> Increment(int slot, std::uint32_t value) = 0;
    // The file that holds the store.
    virtual std::filesystem::path File() const = 0;
    // The file as it is now, read without the store's own code, which might set a damaged file back.
    virtual Counters Read() const = 0;
};

// The stores by name: "registry" (a hive, through the registry API), "ini" (a private profile), "card"
// (the cards' state, through its store). Nothing for another name.
std::unique_ptr<CounterStore> MakeCounterStore(std::string_view name);
inline constexpr std::array<std::string_view, 3> kCounterStoreNames{"registry", "ini", "card"};

} // namespace zorvtest
