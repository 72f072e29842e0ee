// The windows that the control window opens: the four mixer windows and the settings dialog. Their
// units sit above the shell and register their classes when the program starts, so the control
// window's handlers work on whatever classes are registered. A kind without a class cannot be opened.
#pragma once

#include <functional>

#include "driverlink/config_records.h"
#include "platform/vcl/form.h"

namespace shell {

enum class MixerWindowKind { AnalogInputs, DigitalInputs, AnalogOutputs, DigitalOutputs };

struct MixerWindowClass {
    // Makes the window, owned by owner; EAbort when it cannot start.
    std::function<vcl::TForm*(vcl::TComponent* owner)> create;
    // The window came up: its blocks were allocated and its driver reads succeeded.
    std::function<bool(const vcl::TForm& window)> ready;
};

// Makes the settings dialog of a card, owned by owner, editing block.
using SettingsDialogClass = std::function<vcl::TForm*(vcl::TComponent* owner, int cardIndex,
                                                      driverlink::DriverConfigBlock& block, int cardCount)>;

void RegisterMixerWindowClass(MixerWindowKind kind, MixerWindowClass windowClass);
void RegisterSettingsDialogClass(SettingsDialogClass dialogClass);
// The registered class, or one whose create raises EAbort.
const MixerWindowClass& FindMixerWindowClass(MixerWindowKind kind);
const SettingsDialogClass& FindSettingsDialogClass();

} // namespace shell
