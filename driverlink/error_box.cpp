/*
 * Shows a driver code to the user: MessageOfCode supplies title, flags and raw text, ComposeText
 * adds the card or device, and ShowErrorBox displays the result.
 */
#include "driverlink/error_box.h"

#include "platform/win/msgbox.h"

namespace driverlink {

namespace {

std::string ComposeText(const DriverErrorArg& arg, const CodeMessage& message) {
    // An argument made from a card number holds no device, and the builders then get null.
    const DeviceDescription* device = arg.device ? &*arg.device : nullptr;
    switch (message.form) {
    case TextForm::Card:
        return CardErrorText(arg.card, message.text);
    case TextForm::Device:
        return DeviceErrorText(device, message.text);
    case TextForm::Format:
        return DeviceFormatText(device, message.text);
    // None does not get here, because ShowDriverError returns first; its text is null and could
    // not become a string.
    case TextForm::Fixed:
    case TextForm::None:
        break;
    }
    return message.text;
}

} // namespace

int ShowErrorBox(const ErrorBox& box) {
    win::MessageBoxA(nullptr, box.Text, box.Caption, box.Flags);
    return 1;
}

int ShowDriverError(const DriverErrorArg& arg, std::int32_t code) {
    CodeMessage message = MessageOfCode(code);
    if (message.form == TextForm::None)
        return 0;
    // A copy of the builders' shared buffer, kept alive until the box closes; a text built
    // meanwhile cannot change it.
    std::string text = ComposeText(arg, message);
    return ShowErrorBox(ErrorBox{text.c_str(), message.title, message.flags});
}

} // namespace driverlink
