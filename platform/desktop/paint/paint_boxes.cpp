// Edits, combo boxes, page controls and plain windowed controls in the classic look.
#include <algorithm>

#include "platform/desktop/paint/cairo_canvas.h"
#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/push_button.h"
#include "platform/desktop/paint/system_controls.h"
#include "platform/desktop/paint/text.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/tab_sheet.h"

namespace desktop {

namespace {

// Both the width of the drop button and the inset Field keeps free for it.
constexpr int kDropButton = 16;

// A sunken white field (grey when disabled) holding one line of text.
void Field(Painter& p, vcl::TWinControl& c, const std::string& text, int rightInset, bool selected) {
    Rect r{0, 0, c.Width(), c.Height()};
    p.Fill(r, c.Enabled() ? ResolveColor(c.Color()) : colors::kBtnFace);
    p.DrawEdge(r, Edge::Sunken);
    Typeface font = TypefaceOf(*c.Font());
    // Starts 3 pixels in and stops 2 short of the right edge, less the inset. For a combo box 100
    // wide it covers 3 to 81, and the drop button begins at 82.
    Rect textBox{3, 2, r.w - 5 - rightInset, r.h - 4};
    if (selected) {
        // Starts one pixel left of the text, outside textBox, so it has to be painted before the
        // clip is set.
        Rect highlight{textBox.x - 1, textBox.y + 1, textBox.w + 1, textBox.h - 2};
        p.Fill(highlight, colors::kHighlight);
        DrawFocusRect(p, highlight);
    }
    // Limits the clip to the text. The caller goes on to paint outside textBox, as PaintComboBox
    // does with its button.
    PainterScope scope(p);
    p.Clip(textBox);
    // Disabled outranks selected, so a disabled field has grey text even on a highlight.
    Rgb color = !c.Enabled() ? colors::kGrayText
                : selected   ? colors::kHighlightText
                             : ResolveColor(c.Font()->Color());
    DrawText(p, font, color, textBox, text, kVCenter | kSingleLine);
}

void PaintEdit(Painter& p, vcl::TControl& control) {
    auto& edit = static_cast<vcl::TEdit&>(control);
    Field(p, edit, edit.Text(), 0, false);
}

// The chosen item's string wins over the control's own text. An index of -1, or one past the end
// of the list, falls back to Text().
std::string ComboText(const vcl::TComboBox& box) {
    int index = box.ItemIndex();
    if (index >= 0 && index < box.Items()->Count())
        return box.Items()->Strings(index);
    return box.Text();
}

void PaintComboBox(Painter& p, vcl::TControl& control) {
    auto& box = static_cast<vcl::TComboBox&>(control);
    // Field fills the whole control, so the button is drawn after it. The highlight shows only
    // while the list is closed.
    Field(p, box, ComboText(box), kDropButton, box.Focused() && !box.DroppedDown());
    Rect button{box.Width() - 2 - kDropButton, 2, kDropButton, box.Height() - 4};
    p.Fill(button, colors::kBtnFace);
    p.DrawEdge(button, box.DroppedDown() ? Edge::SunkenSoft : Edge::RaisedSoft);
    // The arrow shifts one pixel down and right with the sunken button, so that it appears to be
    // pushed in.
    DrawArrow(p, box.DroppedDown() ? button.Offset(1, 1) : button, ArrowDirection::Down,
              box.Enabled() ? colors::kText : colors::kBtnShadow);
}

// The active tab grows by 2 pixels to the left, right and top and by 1 at the bottom: {10, 2, 60,
// 18} becomes {8, 0, 64, 21}. The extra bottom row covers the page's top edge, so tab and page
// look joined.
void PaintTab(Painter& p, vcl::TPageControl& pages, vcl::TTabSheet& sheet, Rect tab, bool active) {
    if (active)
        tab = Rect{tab.x - 2, tab.y - 2, tab.w + 4, tab.h + 3};
    p.Fill(tab, colors::kBtnFace);
    p.HLine(tab.x + 2, tab.y, tab.w - 4, colors::kBtnHighlight);
    // Single pixels at (1, 1) from each upper corner link the top line to the sides, which start
    // two rows down, and so bevel the corners.
    p.Pixel(tab.x + 1, tab.y + 1, colors::kBtnHighlight);
    p.VLine(tab.x, tab.y + 2, tab.h - 2, colors::kBtnHighlight);
    p.VLine(tab.right() - 2, tab.y + 2, tab.h - 2, colors::kBtnShadow);
    p.Pixel(tab.right() - 2, tab.y + 1, colors::kDkShadow);
    p.VLine(tab.right() - 1, tab.y + 2, tab.h - 2, colors::kDkShadow);
    Typeface font = TypefaceOf(*pages.Font());
    unsigned flags = kAlignCenter | kVCenter | kSingleLine | kAccelerators;
    // Inactive captions sit one pixel lower within their tab than the active one.
    Rect text{tab.x, tab.y + (active ? 0 : 1), tab.w, tab.h - 1};
    if (sheet.Enabled())
        DrawText(p, font, ResolveColor(pages.Font()->Color()), text, sheet.Caption(), flags);
    else
        DrawDisabledText(p, font, text, sheet.Caption(), flags);
    if (active && pages.Focused()) {
        // Repeats the centring of the caption by hand, so it must measure with the same font,
        // accelerator and single-line flags as the drawing.
        TextSize size = MeasureText(font, sheet.Caption(), kAccelerators | kSingleLine);
        DrawFocusRect(p, Rect{text.x + (text.w - size.w) / 2 - 2, text.y + (text.h - size.h) / 2 - 1,
                              size.w + 4, size.h + 2});
    }
}

void PaintPageControl(Painter& p, vcl::TControl& control) {
    auto& pages = static_cast<vcl::TPageControl&>(control);
    p.Fill(Rect{0, 0, pages.Width(), pages.Height()}, ResolveColor(pages.Color()));
    auto tabs = pages.VisibleTabs();
    // The page begins under the lowest visible tab. With no tabs it stays 0 and the page fills the
    // control.
    int rowBottom = 0;
    for (size_t i = 0; i < tabs.size(); ++i)
        rowBottom = std::max(rowBottom, RectOf(pages.TabRect(int(i))).bottom());
    // The page's frame: raised, the tab row above it.
    Rect body{0, rowBottom, pages.Width(), pages.Height() - rowBottom};
    // Two nested one-pixel frames make up the raised edge.
    p.Frame3D(body, colors::kBtnHighlight, colors::kDkShadow);
    p.Frame3D(body.Inflate(-1), colors::kLight, colors::kBtnShadow);
    int active = pages.TabIndex();
    // The active tab waits until last, because it overlaps its neighbours and the page's edge. Its
    // index counts within the visible tabs; one out of range leaves no tab raised.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (int(i) != active)
            PaintTab(p, pages, *tabs[i], RectOf(pages.TabRect(int(i))), false);
    if (active >= 0 && active < int(tabs.size()))
        PaintTab(p, pages, *tabs[size_t(active)], RectOf(pages.TabRect(active)), true);
}

// Windowed controls without a look of their own (tab sheets, forms' plain containers): their colour.
void PaintPlain(Painter& p, vcl::TControl& control) {
    p.Fill(Rect{0, 0, control.Width(), control.Height()}, ResolveColor(control.Color()));
}

} // namespace

// Paints the open list into r, apart from the control's own painting. The control must be a
// TComboBox, as the cast is unchecked.
void PaintDropDownList(Painter& p, vcl::TControl& control, const Rect& r) {
    auto& box = static_cast<vcl::TComboBox&>(control);
    p.Fill(r, colors::kWindow);
    p.Frame(r, colors::kDkShadow);
    Typeface font = TypefaceOf(*box.Font());
    // Rows are never lower than a line of the font, so a small ItemHeight cannot make the strings
    // overlap.
    int itemHeight = std::max(box.ItemHeight(), LineHeight(font));
    for (int i = 0; i < box.Items()->Count(); ++i) {
        Rect item{r.x + 1, r.y + 1 + i * itemHeight, r.w - 2, itemHeight};
        // Stops once a row would start on the bottom frame line: in a list 50 high with rows of
        // 16, tops fall at 1, 17, 33 and 49, so three rows are drawn.
        if (item.y >= r.bottom() - 1)
            break;
        bool selected = i == box.ItemIndex();
        if (selected)
            p.Fill(item, colors::kHighlight);
        DrawText(p, font, selected ? colors::kHighlightText : colors::kText,
                 Rect{item.x + 2, item.y, item.w - 2, item.h}, box.Items()->Strings(i),
                 kVCenter | kSingleLine);
    }
}

// TWinControl is a base of the edit and combo box, so its plain fill is meant for controls that no
// nearer class matches.
std::vector<ControlPainterEntry> BoxPainters() {
    return {{&vcl::TEdit::StaticClassInfo, PaintEdit},
            {&vcl::TComboBox::StaticClassInfo, PaintComboBox},
            {&vcl::TPageControl::StaticClassInfo, PaintPageControl},
            {&vcl::TWinControl::StaticClassInfo, PaintPlain}};
}

} // namespace desktop
