// A control of the tests' own, with published properties and an event of every kind, as the programs'
// controls declare theirs.
#pragma once

#include <string>

#include "platform/vcl/check_box.h"
#include "platform/vcl/custom_panel.h"

namespace vcltest {

enum TGaugeMode { gmLevel, gmPeak, gmBoth };
const vcl::TEnumInfo& EnumInfo(TGaugeMode);

enum TGaugeFlag { gfHold, gfLog, gfInvert };
using TGaugeFlags = vcl::TSet<TGaugeFlag>;
const vcl::TEnumInfo& EnumInfo(TGaugeFlag);

class TTestGauge : public vcl::TCustomPanel {
    VCL_CLASS(TTestGauge, vcl::TCustomPanel)

    explicit TTestGauge(vcl::TComponent* owner) : TCustomPanel(owner) {}

    int Level() const { return level_; }
    // Raises OnLevel, except while the gauge is read from a description.
    void SetLevel(int level);
    vcl::TColor PeakColor() const { return peakColor_; }
    void SetPeakColor(vcl::TColor color) { peakColor_ = color; }
    TGaugeMode Mode() const { return mode_; }
    void SetMode(TGaugeMode mode) { mode_ = mode; }
    TGaugeFlags Flags() const { return flags_; }
    void SetFlags(TGaugeFlags flags) { flags_ = flags; }
    vcl::TCheckBox* Buddy() const { return buddy_; }
    void SetBuddy(vcl::TCheckBox* buddy) { buddy_ = buddy; }
    const std::string& Legend() const { return legend_; }
    void SetLegend(const std::string& legend) { legend_ = legend; }
    const vcl::TNotifyEvent& OnLevel() const { return onLevel_; }
    void SetOnLevel(const vcl::TNotifyEvent& handler) { onLevel_ = handler; }

    void Loaded() override;
    int loadedCalls = 0;
    // The buddy as Loaded found it (references are resolved before Loaded).
    vcl::TCheckBox* buddyWhenLoaded = nullptr;

private:
    int level_ = 0;
    vcl::TColor peakColor_ = vcl::clRed;
    TGaugeMode mode_ = gmLevel;
    TGaugeFlags flags_;
    vcl::TCheckBox* buddy_ = nullptr;
    std::string legend_;
    vcl::TNotifyEvent onLevel_;
};

} // namespace vcltest
