#include "controls/register_controls.h"

#include "controls/bar_graph.h"
#include "controls/ext_button.h"
#include "controls/ext_check_box.h"
#include "controls/ext_group_box.h"
#include "controls/ext_label.h"
#include "controls/ext_radio_button.h"
#include "controls/ext_speed_button.h"
#include "controls/level_meter.h"
#include "controls/lumi.h"
#include "controls/slider.h"

namespace controls {

void RegisterControlClasses() {
    vcl::RegisterClasses<TExtLabel, TExtButton, TExtCheckBox, TExtRadioButton, TExtGroupBox, TExtSpeedButton,
                         TSlider, TLumi, TBarGraph, TLevelMeter>();
}

} // namespace controls
