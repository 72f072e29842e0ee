/*
 * Registers the control classes with the library in one call.
 */
#include "controls/register_controls.h"

#include "controls/bar_graph.h"
#include "controls/bilingual_button.h"
#include "controls/bilingual_check_box.h"
#include "controls/bilingual_group_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "controls/bilingual_speed_button.h"
#include "controls/level_meter.h"
#include "controls/led.h"
#include "controls/slider.h"

namespace controls {

void RegisterControlClasses() {
    // Deriving from a listed class does not register a class: TLevelMeter needs its own entry
    // beside TBarGraph to be found by name.
    vcl::RegisterClasses<TExtLabel, TExtButton, TExtCheckBox, TExtRadioButton, TExtGroupBox, TExtSpeedButton,
                         TSlider, TLumi, TBarGraph, TLevelMeter>();
}

} // namespace controls
