/*
 * Works out a popup menu's rectangles once and then uses them both for finding the entry under a
 * point and for painting. LayoutPopupMenu adds up heights and widest texts, keeps the menu on the
 * screen and stores one rectangle per entry; the other two functions rely on items and entries
 * having the same order and length.
 */
#include "platform/desktop/paint/popup_menu_view.h"

#include <algorithm>

#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/text.h"

namespace desktop {

namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 9;
constexpr int kFrame = 3;
constexpr int kCheckSpace = 18;

bool IsSeparator(const win::MenuEntry& e) {
    return e.flags & win::MF_SEPARATOR;
}

// The entry's label and its shortcut text (after a tab).
std::pair<std::string, std::string> SplitAtTab(const std::string& text) {
    auto tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, ""};
    // Just the first tab divides: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a further tab
    // stays in the shortcut.
    return {text.substr(0, tab), text.substr(tab + 1)};
}

} // namespace

PopupMenuView LayoutPopupMenu(win::HWND owner, std::vector<win::MenuEntry> entries, Point at, int screenWidth,
                              int screenHeight) {
    PopupMenuView menu{owner, std::move(entries), {}, {}, -1};
    Typeface font = SystemFont();
    int labelWidth = 0, shortcutWidth = 0, height = 0;
    for (const auto& e : menu.entries) {
        if (IsSeparator(e)) {
            height += kSeparatorHeight;
            continue;
        }
        auto [label, shortcut] = SplitAtTab(e.text);
        labelWidth = std::max(labelWidth, MeasureText(font, label, kAccelerators | kSingleLine).w);
        if (!shortcut.empty())
            shortcutWidth = std::max(shortcutWidth, TextWidth(font, shortcut) + 16);
        height += kItemHeight;
    }
    // The check space is taken on both sides. A label of 60 and a shortcut of 40, plus its gap of
    // 16, give 6 + 18 + 60 + 56 + 18 = 158.
    int width = 2 * kFrame + kCheckSpace + labelWidth + shortcutWidth + kCheckSpace;
    // std::clamp needs an upper bound not below the lower, hence the max; a menu larger than the
    // screen starts at 0. At 700 on a screen 800 wide, a width of 158 moves it to 642.
    int x = std::clamp(at.x, 0, std::max(0, screenWidth - width));
    int y = std::clamp(at.y, 0, std::max(0, screenHeight - (height + 2 * kFrame)));
    menu.rect = Rect{x, y, width, height + 2 * kFrame};
    int top = y + kFrame;
    for (const auto& e : menu.entries) {
        int h = IsSeparator(e) ? kSeparatorHeight : kItemHeight;
        menu.items.push_back(Rect{x + kFrame, top, width - 2 * kFrame, h});
        top += h;
    }
    return menu;
}

int PopupMenuEntryAt(const PopupMenuView& menu, Point pt) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].Contains(pt))
            return int(i);
    return -1;
}

void PaintPopupMenu(Painter& p, const PopupMenuView& menu) {
    p.Fill(menu.rect, colors::kBtnFace);
    p.DrawEdge(menu.rect, Edge::Raised);
    Typeface font = SystemFont();
    for (size_t i = 0; i < menu.entries.size(); ++i) {
        const auto& e = menu.entries[i];
        const Rect& r = menu.items[i];
        if (IsSeparator(e)) {
            p.HLine(r.x + 1, r.y + 3, r.w - 2, colors::kBtnShadow);
            p.HLine(r.x + 1, r.y + 4, r.w - 2, colors::kBtnHighlight);
            continue;
        }
        bool grayed = e.flags & (win::MF_GRAYED | win::MF_DISABLED);
        // A greyed entry gets no highlight even when it is the hot one, as PopupMenuEntryAt
        // returns it like the rest.
        bool hot = int(i) == menu.hot && !grayed;
        Rgb textColor = hot ? colors::kHighlightText : colors::kText;
        if (hot)
            p.Fill(r, colors::kHighlight);
        if (e.flags & win::MF_CHECKED)
            DrawCheckMark(p, Point{r.x + 6, r.y + 5}, grayed ? colors::kBtnShadow : textColor);
        auto [label, shortcut] = SplitAtTab(e.text);
        // Both texts share this box, one at each end; it is exactly as wide as the layout's label
        // and shortcut widths together.
        Rect labelBox{r.x + kCheckSpace, r.y, r.w - 2 * kCheckSpace, r.h};
        unsigned flags = kVCenter | kSingleLine | kAccelerators;
        if (grayed) {
            DrawDisabledText(p, font, labelBox, label, flags);
            DrawDisabledText(p, font, labelBox, shortcut, flags | kAlignRight);
        } else {
            DrawText(p, font, textColor, labelBox, label, flags);
            DrawText(p, font, textColor, labelBox, shortcut, flags | kAlignRight);
        }
    }
}

} // namespace desktop
