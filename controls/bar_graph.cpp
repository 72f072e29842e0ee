/*
 * Keeps a column of child LEDs fitted to the panel and lights it from the bottom as the level
 * rises. Construction, loading, a new LED height or a large enough resize lead to BuildLumis,
 * which sets numLumis_; SetLevel scales a level to that count. topLit_ carries the height reached
 * from call to call, and nothing here lowers it.
 */
#include "controls/bar_graph.h"

#include <algorithm>

#include "controls/rounding.h"
#include "platform/vcl/class_publisher.h"

namespace controls {

// Defaults: BevelOuter bvLowered, Width 18, Height 164, Level 0, LevelMax 65535, LumiHeight 6,
// LumiColor $00FF00, _On false.
VCL_PUBLISH(TBarGraph) {
    p.Property("BevelOuter", &TBarGraph::BevelOuter, &TBarGraph::SetBevelOuter);
    p.Property("Width", &TBarGraph::Width, &TBarGraph::SetWidth);
    p.Property("Height", &TBarGraph::Height, &TBarGraph::SetHeight);
    p.Property("Level", &TBarGraph::Level, &TBarGraph::SetLevel);
    p.Property("LevelMax", &TBarGraph::LevelMax, &TBarGraph::SetLevelMax);
    p.Property("LumiHeight", &TBarGraph::LumiHeight, &TBarGraph::SetLumiHeight);
    p.Property("LumiColor", &TBarGraph::LumiColor, &TBarGraph::SetLumiColor);
    p.Property("_On", &TBarGraph::IsOn, &TBarGraph::SetOn);
}

TBarGraph::TBarGraph(vcl::TComponent* owner) : TPanel(owner) {
    SetBevelOuter(vcl::bvLowered);
    SetWidth(18);
    SetHeight(164);
    level_ = 0;
    barLevelMax_ = 65535;
    lumiHeight_ = 6;
    lumiColor_ = vcl::TColor(0x00FF00);
    // Attached once the sizes and lumiHeight_ are set, so SetWidth and SetHeight above cannot run
    // BarResize on a half-built bar.
    SetOnResize(vcl::TNotifyEvent(this, &TBarGraph::BarResize));
    // A level meter colours its LEDs once its own constructor has run.
    BuildLumis();
}

TLumi* TBarGraph::Lumi(int index) const {
    return index >= 0 && index < int(lumis_.size()) ? lumis_[size_t(index)] : nullptr;
}

void TBarGraph::SwitchLumi(int index, bool on) {
    if (TLumi* lumi = Lumi(index))
        lumi->SetOn(on);
}

void TBarGraph::BuildLumis() {
    int step = lumiHeight_ - 1;
    // With the defaults, step is 5 and 164 / 5 gives 32 LEDs, their tops running from 156 up to 1.
    // An LED height of 1 makes step 0, which must not be divided by.
    numLumis_ = step == 0 ? 0 : Height() / step;
    int y = Height() - lumiHeight_ - 2;
    lumis_.reserve(size_t(std::max(numLumis_, 0)));
    for (int i = 0; i < numLumis_; ++i) {
        auto* lumi = new TLumi(this);
        lumi->SetHeight(lumiHeight_);
        lumi->SetWidth(Width() - 3);
        lumi->SetLeft(1);
        lumi->SetTop(y);
        lumi->SetColorOn(lumiColor_);
        InsertControl(lumi);
        lumis_.push_back(lumi);
        y -= step;
    }
}

// Frees the children, always the first remaining one. TopLit and the peak stay as they were.
void TBarGraph::ClearLumis() {
    for (int count = ControlCount(); count > 0; --count)
        delete Controls(0);
    lumis_.clear();
}

// An LED freed elsewhere leaves the list too, so Lumi does not return a dangling pointer.
void TBarGraph::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    TPanel::Notification(component, operation);
    if (operation == vcl::opRemove)
        std::erase(lumis_, component);
}

void TBarGraph::SetLumiHeight(int value) {
    ClearLumis();
    lumiHeight_ = value;
    BuildLumis();
}

// Rebuilding gives the LEDs the loaded height and colour, since SetLumiColor leaves existing ones
// alone.
void TBarGraph::Loaded() {
    TPanel::Loaded();
    ClearLumis();
    BuildLumis();
}

int TBarGraph::LevelMax() const {
    return barLevelMax_;
}

void TBarGraph::SetLevelMax(int value) {
    barLevelMax_ = value;
}

void TBarGraph::SetLevel(int value) {
    if (value > barLevelMax_)
        return;
    level_ = value;
    // With 32 LEDs and the default maximum, 13107 gives 0.2 * 31 = 6.2, so LED 6 is the target.
    int target = Round(double(value) / double(barLevelMax_) * (numLumis_ - 1));
    if (target <= topLit_)
        return;
    // Starts at topLit_ itself because 0 also stands for an empty bar, whose bottom LED is still
    // dark.
    for (int i = topLit_; i <= target; ++i)
        SwitchLumi(i, true);
    topLit_ = target;
}

void TBarGraph::SetOn(bool on) {
    SetLevel(on ? LevelMax() : 0);
    on_ = on;
}

// A column that no longer fits is built anew; otherwise the LEDs only move with the bottom edge.
void TBarGraph::BarResize(vcl::TObject*) {
    int step = lumiHeight_ - 1;
    // For 32 LEDs at step 5, heights 162 to 166 keep the column; 161 or 167 rebuilds it.
    if (Height() >= (numLumis_ + 1) * step + 2 || Height() < numLumis_ * step + 2) {
        ClearLumis();
        BuildLumis();
        SetOn(on_);
    } else {
        int y = Height() - lumiHeight_ - 2;
        for (int i = 0; i < ControlCount(); ++i) {
            Controls(i)->SetTop(y);
            y -= step;
        }
    }
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetWidth(Width() - 3);
}

} // namespace controls
