// Progress bars: Position between Min and Max, drawn by the screen as a row of blocks.
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TProgressBar : public TWinControl {
    VCL_CLASS(TProgressBar, TWinControl)

    explicit TProgressBar(TComponent* owner);

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    // Kept between Min and Max.
    int Position() const { return position_; }
    void SetPosition(int position);
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    // Advances by Step; past Max it starts again from Min.
    void StepIt();
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
};

} // namespace vcl
