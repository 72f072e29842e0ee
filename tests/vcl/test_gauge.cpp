/*
 * Publishes the gauge's properties under their names and holds the parts of it that depend on
 * loading. The name lists of the two enumerations serve the properties of those types. While
 * csLoading is set, SetLevel only stores the level; Loaded later counts its calls and notes the
 * buddy.
 */
#include "tests/vcl/test_gauge.h"

#include "platform/vcl/class_publisher.h"

namespace vcltest {

const vcl::TEnumInfo& EnumInfo(TGaugeMode) {
    // The names must stand in the order of the enumeration, since the position is the value:
    // gmPeak is 1.
    static const vcl::TEnumInfo info("TGaugeMode", {"gmLevel", "gmPeak", "gmBoth"});
    return info;
}

const vcl::TEnumInfo& EnumInfo(TGaugeFlag) {
    static const vcl::TEnumInfo info("TGaugeFlag", {"gfHold", "gfLog", "gfInvert"});
    return info;
}

VCL_PUBLISH(TTestGauge) {
    p.Property("Align", &TTestGauge::Align, &TTestGauge::SetAlign);
    // TControl publishes Width as well; this entry takes its place for the gauge.
    p.Property("Width", &TTestGauge::Width, &TTestGauge::SetWidth);
    p.Property("Level", &TTestGauge::Level, &TTestGauge::SetLevel);
    p.Property("PeakColor", &TTestGauge::PeakColor, &TTestGauge::SetPeakColor);
    p.Property("Mode", &TTestGauge::Mode, &TTestGauge::SetMode);
    p.Property("Flags", &TTestGauge::Flags, &TTestGauge::SetFlags);
    p.Property("Buddy", &TTestGauge::Buddy, &TTestGauge::SetBuddy);
    p.Property("Legend", &TTestGauge::Legend, &TTestGauge::SetLegend);
    p.Property("OnLevel", &TTestGauge::OnLevel, &TTestGauge::SetOnLevel);
}

void TTestGauge::SetLevel(int level) {
    // Stored before the event is raised, so a handler that asks for Level gets the new value.
    level_ = level;
    if (!ComponentState().Contains(vcl::csLoading))
        onLevel_(this);
}

void TTestGauge::Loaded() {
    TCustomPanel::Loaded();
    ++loadedCalls;
    buddyWhenLoaded = buddy_;
}

} // namespace vcltest
