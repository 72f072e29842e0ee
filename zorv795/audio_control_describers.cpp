/*
 * Registers, for two control classes, a function that writes a control's current state into a JSON
 * object. Each is tied to its class through StaticClassInfo and reads the control without changing
 * it.
 */
#include "zorv795/audio_control_describers.h"

#include "controls/led.h"
#include "controls/level_meter.h"
#include "controls/slider.h"
#include "platform/desktop/screen/control_describers.h"

namespace zorv795 {

void RegisterAudioControlDescribers() {
    desktop::RegisterControlDescriber(controls::TSlider::StaticClassInfo(),
                                      [](const vcl::TControl& control, nlohmann::json& out) {
                                          // The cast is not checked at run time; it relies on this
                                          // function being called only for controls of the class
                                          // it was registered with.
                                          auto& fader = static_cast<const controls::TSlider&>(control);
                                          out["position"] = fader.Position();
                                          out["min"] = fader.Min();
                                          out["max"] = fader.Max();
                                      });
    desktop::RegisterControlDescriber(controls::TLevelMeter::StaticClassInfo(),
                                      [](const vcl::TControl& control, nlohmann::json& out) {
                                          auto& meter = static_cast<const controls::TLevelMeter&>(control);
                                          out["level"] = meter.Level();
                                          // Starting from an explicit array makes a dark meter
                                          // give [] rather than null. Indexes count from 0, so the
                                          // first three LEDs lit give [0,1,2].
                                          nlohmann::json lit = nlohmann::json::array();
                                          for (int i = 0; i < meter.NumLumis(); ++i)
                                              if (meter.Lumi(i)->IsOn())
                                                  lit.push_back(i);
                                          out["lit"] = lit;
                                      });
}

} // namespace zorv795
