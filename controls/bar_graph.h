// A column of LEDs (TLumi) that fills the panel's height. A level lights the column from the bottom
// up to the LED that corresponds to it; the bar never falls by a level, only by what a descendant
// does between levels. The LEDs are the panel's only children, child 0 at the bottom.
#pragma once

#include <vector>

#include "controls/led.h"
#include "platform/vcl/panel.h"

namespace controls {

class TBarGraph : public vcl::TPanel {
    VCL_CLASS(TBarGraph, vcl::TPanel)

    explicit TBarGraph(vcl::TComponent* owner);

    int Level() const { return level_; }
    // Ignored above LevelMax; lights the LEDs from the top reached so far up to the level's LED.
    virtual void SetLevel(int value);
    virtual void SetLevelMax(int value);
    virtual int LevelMax() const;
    int LumiHeight() const { return lumiHeight_; }
    // Rebuilds the column.
    void SetLumiHeight(int value);
    // The on colour given to new LEDs.
    vcl::TColor LumiColor() const { return lumiColor_; }
    void SetLumiColor(vcl::TColor color) { lumiColor_ = color; }
    // The published _On: true lights the full scale, false sets the level 0 (which darkens nothing).
    bool IsOn() const { return on_; }
    void SetOn(bool on);

    int NumLumis() const { return numLumis_; }
    // The highest LED that the bar reached; 0 when empty.
    int TopLit() const { return topLit_; }
    // LED index (0 at the bottom); null outside the column.
    TLumi* Lumi(int index) const;

    void Loaded() override;

protected:
    // Creates the column: as many LEDs as fit, neighbours sharing one pixel row.
    virtual void BuildLumis();
    virtual void ClearLumis();
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

    // Switches an LED; indices outside the column are ignored (a rebuild may have shortened it).
    void SwitchLumi(int index, bool on);

private:
    void BarResize(vcl::TObject* sender);

    int barLevelMax_ = 0;
    int level_ = 0;
    int lumiHeight_ = 0;
    vcl::TColor lumiColor_ = vcl::clLime;
    bool on_ = false;

protected:
    // Last, next to a level meter's own fields: what a tick and a level read.
    int numLumis_ = 0;
    int topLit_ = 0;

private:
    std::vector<TLumi*> lumis_; // the children, bottom first
};

} // namespace controls
