/*
 * Ties each of the four window kinds to its form class. Nothing is constructed here: the
 * registered functions build a window only when called, and each class must derive from
 * TMixerWindow because the Ready query downcasts with static_cast.
 */
#include "mixer/mixer_window_classes.h"

#include "mixer/analog_inputs_window.h"
#include "mixer/analog_outputs_window.h"
#include "mixer/digital_outputs_window.h"
#include "mixer/digital_inputs_window.h"

namespace mixer {

void RegisterMixerWindows() {
    shell::RegisterMixerWindowClass(shell::MixerWindowKind::AnalogInputs,
                                    MixerWindowClassOf<TfrmAnalogInp>());
    shell::RegisterMixerWindowClass(shell::MixerWindowKind::AnalogOutputs,
                                    MixerWindowClassOf<TfrmAnalogOut>());
    shell::RegisterMixerWindowClass(shell::MixerWindowKind::DigitalOutputs, MixerWindowClassOf<TfrmDigOut>());
    shell::RegisterMixerWindowClass(shell::MixerWindowKind::DigitalInputs, MixerWindowClassOf<TfrmDigInp>());
}

} // namespace mixer
