// Showing a driver code as a modal message box.
#pragma once

#include <cstdint>
#include <optional>

#include "driverlink/error_texts.h"
#include "platform/win/types.h"

namespace driverlink {

struct ErrorBox {
    const char* Text;
    const char* Caption;
    win::UINT Flags;
};

// Shows the box without an owner window and waits until it is closed; always 1.
int ShowErrorBox(const ErrorBox& box);

// What a code's text names: a card number for the card form (0 = no particular card), or a device for
// the device and format forms. A device form given a card number names no device.
struct DriverErrorArg {
    DriverErrorArg() = default;
    DriverErrorArg(std::int32_t cardNumber) : card(cardNumber) {}
    DriverErrorArg(DeviceDescription dev) : device(std::move(dev)) {}

    std::int32_t card = 0;
    std::optional<DeviceDescription> device;
};

// The box of a code: its text in its form, its title, flags 64 for the warnings and 16 for the rest.
// Returns 1 when it showed one, 0 for the codes without a message (1, 0, -50).
int ShowDriverError(const DriverErrorArg& arg, std::int32_t code);

} // namespace driverlink
