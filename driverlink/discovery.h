// Card discovery: finds the cards among the system's wave devices by maker, product and the Roman
// numeral that ends each device name, fills the slot tables (controls.h) and learns each card's device
// node. Runs once per run of the manager.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driverlink/control_opens.h"

namespace driverlink {

inline constexpr win::WORD kCardManufacturer = 613;
inline constexpr win::WORD kAnalogInProduct = 23;
inline constexpr win::WORD kDigitalInProduct = 25;
inline constexpr win::WORD kAnalogOutProduct = 24;
inline constexpr win::WORD kDigitalOutProduct = 26;

// Device node of each card as the driver reports it; -1 = none learned.
extern std::array<std::int32_t, kMaxCards> CardDevNodes;
extern std::int32_t CardCount; // 0 to 4
extern bool DriverPresent;     // discovery found at least one card
extern std::int32_t InputDeviceCount;
extern std::int32_t OutputDeviceCount;

// A short string in a 5-byte slot: its length, then up to 4 characters.
struct Numeral {
    std::uint8_t length;
    char text[4];
    std::string_view View() const { return {text, length}; }
};
static_assert(sizeof(Numeral) == 5);
// "I" to "X"; the first four name the cards.
extern const std::array<Numeral, 10> Numerals;

// The card index 0 to 3 that a device name's last word names ("I" to "IV"); 0 when it names none. The
// word is up to 3 characters after the last blank that precedes the name's last non-blank run.
int CardIndexFromName(std::string_view name);

// Fills InputSlots, OutputSlots, CardCount, DriverPresent, the device counts and CardDevNodes. A failing
// control open ends it with the silent abort, leaving the device nodes of that card and later ones at -1.
void DiscoverCards();

} // namespace driverlink
