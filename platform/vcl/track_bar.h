// Track bars: a thumb moved along a channel between Min and Max. Every change of Position raises
// OnChange, whether the user or the program moved it (not while the bar is being read). The arrow
// keys move it by LineSize, Page Up and Page Down by PageSize; the mouse drags the thumb or pages
// towards a click on the channel.
#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {

class TTrackBar : public TWinControl {
    VCL_CLASS(TTrackBar, TWinControl)

    explicit TTrackBar(TComponent* owner);

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Position() const { return position_; }
    void SetPosition(int position);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int size) { pageSize_ = size; }
    int LineSize() const { return lineSize_; }
    void SetLineSize(int size) { lineSize_ = size; }
    int Frequency() const { return frequency_; }
    void SetFrequency(int frequency);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation orientation);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark marks);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle style);
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int length);

    // The parts, in client coordinates, for painting and for the mouse.
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    // The position a point along the channel stands for.
    int PositionAt(TPoint point) const;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

    void Loaded() override;

protected:
    bool TakesFocusOnClick() const override { return true; }
    bool ControlKey(win::WORD key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void SetRange(int min, int max);
    // Offset of the position along the channel, in pixels from its start.
    int Offset(int position) const;

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int pageSize_ = 2;
    int lineSize_ = 1;
    int frequency_ = 1;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
    int thumbLength_ = 20;
    bool dragging_ = false;
    TNotifyEvent onChange_;
};

} // namespace vcl
