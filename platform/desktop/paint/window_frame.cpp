/*
 * Works out the parts of a top-level window's frame from its rectangle and style bits, then
 * hit-tests and paints them. LayoutFrame must run first: HitTestFrame, SizingEdgesAt and
 * PaintFrame all work from the FrameLayout it fills, so what is drawn and what the mouse hits
 * agree. The coordinates are those of the screen, and nothing is kept between calls.
 */
#include "platform/desktop/paint/window_frame.h"

#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/text.h"
#include "platform/win/metrics.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

// The order decides: a sizeable window with a caption has WS_THICKFRAME and WS_DLGFRAME both, and
// must get the sizing frame.
int BorderOf(win::DWORD style, win::DWORD exStyle) {
    if (style & win::WS_THICKFRAME)
        return win::kSizeFrame;
    if ((style & win::WS_DLGFRAME) || (exStyle & win::WS_EX_DLGMODALFRAME))
        return win::kDialogFrame;
    if (style & win::WS_BORDER)
        return win::kThinBorder;
    return 0;
}

void PaintCaptionButton(Painter& p, const Rect& r, CaptionGlyph glyph, bool enabled, bool pressed) {
    p.Fill(r, colors::kBtnFace);
    p.DrawEdge(r, pressed ? Edge::SunkenSoft : Edge::RaisedSoft);
    DrawCaptionGlyph(p, pressed ? r.Offset(1, 1) : r, glyph, enabled);
}

} // namespace

FrameLayout LayoutFrame(const WindowView& w) {
    FrameLayout l;
    l.window = w.rect;
    l.border = BorderOf(w.style, w.exStyle);
    l.sizeable = (w.style & win::WS_THICKFRAME) && !(w.style & win::WS_MAXIMIZE);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for a
    // nonzero AND would give a window with just a border a caption.
    l.hasCaption = (w.style & win::WS_CAPTION) == win::WS_CAPTION;
    int captionHeight = l.hasCaption ? win::kCaptionHeight : 0;
    l.client = Rect{w.rect.x + l.border, w.rect.y + l.border + captionHeight, w.rect.w - 2 * l.border,
                    w.rect.h - 2 * l.border - captionHeight};
    // Without a caption the flags for the boxes keep their false defaults, which hit-testing and
    // painting rely on.
    if (!l.hasCaption)
        return l;
    // One row shorter than the height taken from the client. PaintFrame gives that last row the
    // face colour, and HitTestFrame still counts it as caption.
    l.caption =
        Rect{w.rect.x + l.border, w.rect.y + l.border, w.rect.w - 2 * l.border, win::kCaptionHeight - 1};
    bool sysMenu = w.style & win::WS_SYSMENU;
    l.hasSysMenu = sysMenu && !(w.exStyle & win::WS_EX_DLGMODALFRAME);
    l.sysMenu = Rect{l.caption.x + 1, l.caption.y + 1, 16, 16};
    l.hasCloseBox = sysMenu;
    int y = l.caption.y + 2;
    // The boxes are placed from the right: with the caption ending at x = 196, close starts at
    // 178, maximise at 160 and minimise at 144, the last two touching.
    l.closeBox =
        Rect{l.caption.right() - 2 - kCaptionButtonWidth, y, kCaptionButtonWidth, kCaptionButtonHeight};
    l.minEnabled = w.style & win::WS_MINIMIZEBOX;
    l.maxEnabled = w.style & win::WS_MAXIMIZEBOX;
    l.hasMinMax = sysMenu && (l.minEnabled || l.maxEnabled);
    l.maxBox = Rect{l.closeBox.x - 2 - kCaptionButtonWidth, y, kCaptionButtonWidth, kCaptionButtonHeight};
    l.minBox = Rect{l.maxBox.x - kCaptionButtonWidth, y, kCaptionButtonWidth, kCaptionButtonHeight};
    return l;
}

FramePart HitTestFrame(const FrameLayout& l, Point pt) {
    if (!l.window.Contains(pt))
        return FramePart::Nowhere;
    if (l.client.Contains(pt))
        return FramePart::Client;
    if (l.hasCaption && Rect{l.caption.x, l.caption.y, l.caption.w, l.caption.h + 1}.Contains(pt)) {
        if (l.hasCloseBox && l.closeBox.Contains(pt))
            return FramePart::CloseBox;
        // Only the presence of the pair is tested, so a disabled box is still reported as its own
        // part.
        if (l.hasMinMax && l.maxBox.Contains(pt))
            return FramePart::MaxBox;
        if (l.hasMinMax && l.minBox.Contains(pt))
            return FramePart::MinBox;
        if (l.hasSysMenu && l.sysMenu.Contains(pt))
            return FramePart::SysMenu;
        return FramePart::Caption;
    }
    return FramePart::Border;
}

SizingEdges SizingEdgesAt(const FrameLayout& l, Point pt) {
    if (!l.sizeable || HitTestFrame(l, pt) != FramePart::Border)
        return {};
    const Rect& r = l.window;
    // In a window narrower than two corners, the left (top) one takes the middle.
    bool nearLeft = pt.x < r.x + win::kCaptionHeight;
    bool nearRight = !nearLeft && pt.x >= r.right() - win::kCaptionHeight;
    bool nearTop = pt.y < r.y + win::kCaptionHeight;
    bool nearBottom = !nearTop && pt.y >= r.bottom() - win::kCaptionHeight;
    // These test the strips of the frame itself, the near flags the distance to a corner. In a
    // window at 0,0 with a border of 4, the point (6, 2) is on the top strip only, but lies within
    // a caption's height of the left side, so it sizes left and top.
    bool onLeft = pt.x < r.x + l.border, onRight = pt.x >= r.right() - l.border;
    bool onTop = pt.y < r.y + l.border, onBottom = pt.y >= r.bottom() - l.border;
    // On a horizontal strip the ends are corners, and likewise on a vertical one.
    return SizingEdges{onLeft || ((onTop || onBottom) && nearLeft), onTop || ((onLeft || onRight) && nearTop),
                       onRight || ((onTop || onBottom) && nearRight),
                       onBottom || ((onLeft || onRight) && nearBottom)};
}

void PaintFrame(Painter& p, const WindowView& w, const FrameLayout& l, FramePart pressed) {
    const Rect& r = l.window;
    if (l.border == win::kThinBorder && !(w.style & win::WS_DLGFRAME)) {
        p.Frame(r, colors::kDkShadow);
    } else if (l.border > 0) {
        p.DrawEdge(r, Edge::Raised);
        // The raised edge is taken to cover rings 0 and 1, so a sizing frame of 4 fills rings 2
        // and 3 and a dialog frame of 3 only ring 2.
        for (int i = 2; i < l.border; ++i)
            p.Frame(r.Inflate(-i), colors::kBtnFace);
    }
    // Text is costly to lay out: a repaint of a window's content near its border leaves the caption be.
    if (!l.hasCaption || !p.ClipBounds().Intersects(l.caption.Inflate(1)))
        return;
    p.Fill(l.caption, w.active ? colors::kActiveCaption : colors::kInactiveCaption);
    p.HLine(l.caption.x, l.caption.bottom(), l.caption.w, colors::kBtnFace);
    int textLeft = l.caption.x + 2;
    if (l.hasSysMenu) {
        DrawSmallIcon(p, w.icon, Point{l.sysMenu.x, l.sysMenu.y});
        textLeft = l.sysMenu.right() + 2;
    }
    int textRight = l.caption.right() - 2;
    if (l.hasCloseBox) {
        textRight = (l.hasMinMax ? l.minBox.x : l.closeBox.x) - 2;
        PaintCaptionButton(p, l.closeBox, CaptionGlyph::Close, true, pressed == FramePart::CloseBox);
    }
    if (l.hasMinMax) {
        PaintCaptionButton(p, l.minBox, CaptionGlyph::Minimize, l.minEnabled, pressed == FramePart::MinBox);
        PaintCaptionButton(p, l.maxBox,
                           w.style & win::WS_MAXIMIZE ? CaptionGlyph::Restore : CaptionGlyph::Maximize,
                           l.maxEnabled, pressed == FramePart::MaxBox);
    }
    Typeface font = SystemFont();
    font.bold = true;
    // DrawText does not clip, so without this a long title would run over the boxes; the scope
    // ends the clip with the function.
    PainterScope scope(p);
    Rect textBox{textLeft, l.caption.y, textRight - textLeft, l.caption.h};
    p.Clip(textBox);
    DrawText(p, font, w.active ? colors::kCaptionText : colors::kInactiveCaptionText, textBox, w.caption,
             kAlignLeft | kVCenter | kSingleLine);
}

} // namespace desktop
