// One scroll bar of a scroll box: how far the content reaches (Range, computed from the children
// while the box scrolls automatically), how far it is scrolled (Position) and the step of its arrows.
#pragma once

#include "platform/vcl/persistent.h"

namespace vcl {

class TScrollBox;

enum TScrollBarKind { sbHorizontal, sbVertical };

class TControlScrollBar : public TPersistent {
    VCL_CLASS(TControlScrollBar, TPersistent)

    // The width of a scroll bar in the classic look.
    static constexpr int kSize = 16;

    TControlScrollBar(TScrollBox& box, TScrollBarKind kind) : box_(box), kind_(kind) {}

    TScrollBarKind Kind() const { return kind_; }
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    // Room kept after the farthest child when the range is computed.
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Position() const { return position_; }
    void SetPosition(int position);
    int Range() const;
    // Setting a range ends the automatic ranges of the box.
    void SetRange(int range);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Tracking() const { return tracking_; }
    void SetTracking(bool tracking) { tracking_ = tracking; }
    // The bar shows: it may, and the range exceeds the client extent.
    bool IsScrollBarVisible() const { return shown_; }
    // The largest position: the range less what the client area shows.
    int MaxPosition() const;

    void Assign(const TPersistent* source) override;

private:
    friend class TScrollBox;

    TScrollBox& box_;
    TScrollBarKind kind_;
    int increment_ = 8;
    int margin_ = 0;
    int position_ = 0;
    int range_ = 0;
    int calculatedRange_ = 0;
    bool visible_ = true;
    bool tracking_ = false;
    bool shown_ = false;
};

} // namespace vcl
