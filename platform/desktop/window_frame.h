// The non-client part of a top-level window in the classic look: the frame by style (sizing frame 4,
// dialog frame 3, thin border 1), the caption bar (navy and white when active, grey when not) with the
// system-menu icon and the minimise, maximise and close boxes; its layout and hit-testing.
#pragma once

#include "platform/desktop/painter.h"
#include "platform/desktop/window_view.h"

namespace desktop {

enum class FramePart { Nowhere, Client, Border, Caption, SysMenu, MinBox, MaxBox, CloseBox };

struct FrameLayout {
    Rect window;
    Rect client;
    int border = 0;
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

FrameLayout LayoutFrame(const WindowView& window);
FramePart HitTestFrame(const FrameLayout& layout, Point screen);

// Draws the frame and caption; pressed is the caption box held down by the mouse, if any.
void PaintFrame(Painter& p, const WindowView& window, const FrameLayout& layout, FramePart pressed);

} // namespace desktop
