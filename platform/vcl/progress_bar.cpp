/*
 * Keeps a position inside a range and repaints when the position or a bound changes. SetPosition
 * is the one place that stores the position and it clamps, so the range setters call it again
 * after storing a new bound. Raise Max before setting a Position beyond it, or the position is cut
 * to the old Max.
 */
#include "platform/vcl/progress_bar.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"

namespace vcl {

VCL_PUBLISH(TProgressBar) {
    p.Property("Align", &TProgressBar::Align, &TProgressBar::SetAlign);
    p.Property("Enabled", &TProgressBar::Enabled, &TProgressBar::SetEnabled);
    p.Property("Max", &TProgressBar::Max, &TProgressBar::SetMax);
    p.Property("Min", &TProgressBar::Min, &TProgressBar::SetMin);
    p.Property("ParentShowHint", &TProgressBar::ParentShowHint, &TProgressBar::SetParentShowHint);
    p.Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition);
    p.Property("ShowHint", &TProgressBar::ShowHint, &TProgressBar::SetShowHint);
    p.Property("Step", &TProgressBar::Step, &TProgressBar::SetStep);
    p.Property("TabOrder", &TProgressBar::TabOrder, &TProgressBar::SetTabOrder);
    p.Property("TabStop", &TProgressBar::TabStop, &TProgressBar::SetTabStop);
    p.Property("Visible", &TProgressBar::Visible, &TProgressBar::SetVisible);
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int min) {
    if (min != min_) {
        min_ = min;
        SetPosition(position_);
        Invalidate();
    }
}

void TProgressBar::SetMax(int max) {
    if (max != max_) {
        max_ = max;
        SetPosition(position_);
        Invalidate();
    }
}

void TProgressBar::SetPosition(int position) {
    // std::clamp needs an upper bound no lower than the lower one, so Min wins while the range is
    // inverted: Min 50 with Max 10 gives 50.
    position = std::clamp(position, min_, std::max(min_, max_));
    if (position != position_) {
        position_ = position;
        Invalidate();
    }
}

void TProgressBar::StepIt() {
    int next = position_ + step_;
    // With the defaults, 95 would become 105 and restarts at 0, while 90 lands on 100 and stays.
    SetPosition(next > max_ ? min_ : next);
}

} // namespace vcl
