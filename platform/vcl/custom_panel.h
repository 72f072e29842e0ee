// Panels: containers with raised or lowered bevels and a caption, which paint themselves.
#pragma once

#include "platform/vcl/custom_control.h"

namespace vcl {

class TCustomPanel : public TCustomControl {
    VCL_CLASS(TCustomPanel, TCustomControl)

    explicit TCustomPanel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    // bsSingle draws a border around the panel (outside the client area).
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    // Room between the bevels.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    // The outer bevel, the border, the inner bevel, the face and the caption.
    void Paint(TCanvas& canvas) override;

protected:
    TRect FrameInsets() const override;
    TRect AlignArea() const override;

private:
    void LayoutChanged();

    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    int borderWidth_ = 0;
};

} // namespace vcl
