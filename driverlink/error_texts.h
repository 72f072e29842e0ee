// The texts of the driver's state and error codes, in German, and the three builders that compose a
// code's text with a card number or a device. The builders share one text buffer: each call replaces
// what the previous one built (every box is closed before the next text is built).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace driverlink {

enum class TextForm {
    None,   // no message
    Fixed,  // the text as it is
    Card,   // CardErrorText
    Device, // DeviceErrorText
    Format, // DeviceFormatText
};

struct CodeMessage {
    TextForm form;
    const char* title;
    const char* text;
    win::UINT flags; // message-box style: 64 (information icon) for the warnings, 16 (error icon) else
};

// 1, 0 and -50 have no message; codes without a text of their own are "Undefined ErrId" of "Internal
// Error".
CodeMessage MessageOfCode(std::int32_t code);

// A device as the device and format texts name it.
struct DeviceDescription {
    std::string name;
    std::int32_t requestedRate = 0;
    std::int32_t clockRate = 0;
};

// "Die Hardware der Zorv 7 Karte #N konnte nicht initialisiert werden. \r\n" + text.
const std::string& CardErrorText(std::int32_t cardNumber, std::string_view text);

// "Das Gerät " + ("\"" + the name's first 63 characters + "\"" when there is a device) + " konnte nicht
// geöffnet werden. \r\n" + text + "\r\nKeine Audiofunktionen auf diesem Gerät verfügbar.".
const std::string& DeviceErrorText(const DeviceDescription* device, std::string_view text);

// text with the device's name for %s, its requested rate for the first %d and the clock's rate for the
// second; without a device the text unchanged, placeholders included.
const std::string& DeviceFormatText(const DeviceDescription* device, std::string_view text);

} // namespace driverlink
