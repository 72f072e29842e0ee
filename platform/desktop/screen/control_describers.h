// What automation's `windows` tells of a control beyond what every control has (class, name,
// caption, tag, visible, enabled, focused, rect, children): checked, down, position, min, max,
// items, itemIndex, text, hint ... by class. The library's classes come described; a program adds
// its own controls' fields at start:
//
//     desktop::RegisterControlDescriber(TSlider::StaticClassInfo(), [](const vcl::TControl& c,
//     nlohmann::json& out) {
//         auto& slider = static_cast<const TSlider&>(c);
//         out["position"] = slider.Position();
//     });
//
// Every describer along a control's class chain runs, the most basic first.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/vcl/control.h"

namespace desktop {

using ControlDescriber = std::function<void(const vcl::TControl& control, nlohmann::json& out)>;

// Adds a describer for the class (and its descendants); a second one for a class replaces the first.
void RegisterControlDescriber(const vcl::TClassInfo& classInfo, ControlDescriber describer);

// The control and its children as automation reports them.
nlohmann::json DescribeControl(const vcl::TControl& control);

} // namespace desktop
