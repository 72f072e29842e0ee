#include "mixer/mixer_window_classes.h"

#include "mixer/analog_inputs_window.h"

namespace mixer {

void RegisterMixerWindows() {
    shell::RegisterMixerWindowClass(shell::MixerWindowKind::AnalogInputs,
                                    MixerWindowClassOf<TfrmAnalogInp>());
}

} // namespace mixer
