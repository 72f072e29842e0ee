/*
 * Places the tray, its icons and the window buttons in screen coordinates, then paints from that
 * result alone. The tray is sized first, because the buttons share the space to its left. The
 * pointers to the windows serve just for sorting and end with the layout call.
 */
#include "platform/desktop/paint/taskbar.h"

#include <algorithm>

#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/text.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

constexpr int kIconStep = 20;
constexpr int kButtonMaxWidth = 160;

bool HasButton(const WindowView& w) {
    // WS_CAPTION consists of two bits, so the whole mask is compared; a window with a border alone
    // has just one of them and gets no button.
    return w.visible && (w.style & win::WS_CAPTION) == win::WS_CAPTION &&
           !(w.exStyle & win::WS_EX_TOOLWINDOW);
}

} // namespace

TaskbarView LayoutTaskbar(int screenWidth, int screenHeight, const std::vector<WindowView>& windows,
                          const std::vector<win::TrayIcon>& trayIcons) {
    TaskbarView t;
    t.bar = Rect{0, screenHeight - kTaskbarHeight, screenWidth, kTaskbarHeight};
    int trayWidth = 8 + int(trayIcons.size()) * kIconStep;
    t.tray = Rect{screenWidth - 2 - trayWidth, t.bar.y + 4, trayWidth, 22};
    int x = t.tray.x + 5;
    for (const auto& icon : trayIcons) {
        t.icons.push_back({icon, Rect{x, t.tray.y + 3, 16, 16}});
        x += kIconStep;
    }
    std::vector<const WindowView*> owners;
    for (const auto& w : windows)
        if (HasButton(w))
            owners.push_back(&w);
    // Ordering by handle makes the buttons' places independent of the order of the windows list.
    std::sort(owners.begin(), owners.end(),
              [](const WindowView* a, const WindowView* b) { return a->hwnd.value < b->hwnd.value; });
    int room = t.tray.x - 4 - 4;
    // Integer division shares the room, less a gap of 3: with 782 pixels, 10 buttons get 75 each,
    // while 3 would get 257 and are held to 160. The empty case avoids a division by zero.
    int width = owners.empty() ? 0 : std::min(kButtonMaxWidth, room / int(owners.size()) - 3);
    x = 4;
    for (const WindowView* w : owners) {
        t.buttons.push_back(
            {w->hwnd, w->caption, w->icon, w->active && !w->iconic, Rect{x, t.bar.y + 4, width, 22}});
        x += width + 3;
    }
    return t;
}

void PaintTaskbar(Painter& p, const TaskbarView& t) {
    p.Fill(t.bar, colors::kBtnFace);
    p.HLine(t.bar.x, t.bar.y, t.bar.w, colors::kLight);
    p.HLine(t.bar.x, t.bar.y + 1, t.bar.w, colors::kBtnHighlight);
    p.Frame3D(t.tray, colors::kBtnShadow, colors::kBtnHighlight);
    for (const auto& view : t.icons)
        DrawSmallIcon(p, view.icon.icon, Point{view.rect.x, view.rect.y});
    Typeface font = SystemFont();
    for (const auto& b : t.buttons) {
        if (b.active) {
            p.FillDither(b.rect.Inflate(-2), colors::kBtnFace, colors::kBtnHighlight);
            p.DrawEdge(b.rect, Edge::SunkenSoft);
        } else {
            p.Fill(b.rect, colors::kBtnFace);
            p.DrawEdge(b.rect, Edge::RaisedSoft);
        }
        int shift = b.active ? 1 : 0;
        DrawSmallIcon(p, b.icon, Point{b.rect.x + 4 + shift, b.rect.y + 3 + shift});
        // The scope ends with each button; without it the clips would add up and later captions
        // would be cut away.
        PainterScope scope(p);
        Rect textBox{b.rect.x + 24 + shift, b.rect.y + shift, b.rect.w - 28, b.rect.h};
        p.Clip(textBox);
        Typeface captionFont = font;
        captionFont.bold = b.active;
        DrawText(p, captionFont, colors::kText, textBox, b.caption, kVCenter | kSingleLine);
    }
}

} // namespace desktop
