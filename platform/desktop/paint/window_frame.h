// The non-client part of a top-level window in the classic look: the frame by style (sizing frame 4,
// dialog frame 3, thin border 1), the caption bar (navy and white when active, grey when not) with the
// system-menu icon and the minimise, maximise and close boxes; its layout and hit-testing.
//
// A sizing frame that is not maximised can be dragged by its edges. Where two edges meet, the frame is
// a corner for a caption's height along each edge, as on the classic desktop, so a corner is easy to
// grab although the frame is only 4 pixels wide.
#pragma once

#include "platform/desktop/paint/painter.h"
#include "platform/desktop/paint/window_view.h"

namespace desktop {

enum class FramePart { Nowhere, Client, Border, Caption, SysMenu, MinBox, MaxBox, CloseBox };

struct FrameLayout {
    Rect window;
    Rect client;
    int border = 0;
    bool sizeable = false; // a sizing frame, not maximised
    bool hasCaption = false;
    Rect caption; // the coloured bar
    bool hasSysMenu = false;
    Rect sysMenu;
    bool hasCloseBox = false;
    Rect closeBox;
    bool hasMinMax = false; // both boxes are shown when the style asks for either
    Rect minBox;
    Rect maxBox;
    bool minEnabled = false;
    bool maxEnabled = false;
};

inline constexpr int kCaptionButtonWidth = 16;
inline constexpr int kCaptionButtonHeight = 14;

// The edges a drag of the frame moves; a corner moves two. None where the frame cannot be sized.
struct SizingEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool Any() const { return left || top || right || bottom; }
    friend bool operator==(const SizingEdges&, const SizingEdges&) = default;
};

FrameLayout LayoutFrame(const WindowView& window);
// Every frame, sizing or not, is a Border here; SizingEdgesAt tells the edges apart.
FramePart HitTestFrame(const FrameLayout& layout, Point screen);
SizingEdges SizingEdgesAt(const FrameLayout& layout, Point screen);

// Draws the frame and caption; pressed is the caption box held down by the mouse, if any.
void PaintFrame(Painter& p, const WindowView& window, const FrameLayout& layout, FramePart pressed);

} // namespace desktop
