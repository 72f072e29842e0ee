/*
 * Turns a message box request into rectangles once and then works from those rectangles alone.
 * LayoutMessageBox measures the text, sizes and centres the window and places the icon, text and
 * buttons; painting, hit testing and dragging all read or shift that stored result. The focused
 * and pressed fields are indices into the button list, while the ids in that list identify the
 * answers. Frame drawing is delegated through a WindowView that describes the box as an ordinary
 * dialog window.
 */
#include "platform/desktop/paint/message_box_view.h"

#include <algorithm>

#include "platform/desktop/paint/glyphs.h"
#include "platform/desktop/paint/push_button.h"
#include "platform/desktop/paint/text.h"
#include "platform/win/metrics.h"
#include "platform/win/windows.h"

namespace desktop {

namespace {

constexpr int kMargin = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 440;

// Shared by LayoutMessageBox and FrameViewOf, so that the frame is measured and painted for the
// same style.
constexpr win::DWORD kBoxStyle = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE;

} // namespace

// The ampersand marks the access key, as in Win32 captions. An unknown id yields an empty string
// and not null.
const char* MessageBoxButtonText(int id) {
    switch (id) {
    case win::IDOK:
        return "OK";
    case win::IDCANCEL:
        return "Cancel";
    case win::IDABORT:
        return "&Abort";
    case win::IDRETRY:
        return "&Retry";
    case win::IDIGNORE:
        return "&Ignore";
    case win::IDYES:
        return "&Yes";
    case win::IDNO:
        return "&No";
    default:
        return "";
    }
}

MessageBoxView LayoutMessageBox(const win::MessageBoxInfo& info, int screenWidth, int screenHeight) {
    MessageBoxView box;
    box.info = info;
    Typeface font = SystemFont();
    BoxIcon icon = BoxIconOfFlags(info.flags);
    TextSize text = MeasureText(font, info.text, kWordWrap, kMaxTextWidth);
    // Without an icon the text moves to the left margin; with one it starts 32 + 14 = 46 pixels
    // further in.
    int iconSpace = icon == BoxIcon::None ? 0 : kBoxIconSize + 14;
    int contentHeight = std::max(text.h, icon == BoxIcon::None ? 0 : kBoxIconSize);
    auto ids = win::MessageBoxButtons(info.flags);
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels.
    int buttonsWidth = int(ids.size()) * kButtonWidth + int(ids.size() - 1) * kButtonGap;
    Typeface captionFont = font;
    captionFont.bold = true;
    // The widest of three rows decides: icon with text, buttons, or the caption measured in bold
    // plus 40 pixels.
    int clientWidth = std::max({kMargin + iconSpace + text.w + kMargin, buttonsWidth + 2 * kMargin,
                                TextWidth(captionFont, info.caption) + 40});
    // The 12 is the gap above the buttons and recurs in their y below; change both together. An
    // icon with one short line gives 11 + 32 + 12 + 23 + 11 = 89.
    int clientHeight = kMargin + contentHeight + 12 + kButtonHeight + kMargin;

    int frame = win::kDialogFrame;
    int width = clientWidth + 2 * frame, height = clientHeight + 2 * frame + win::kCaptionHeight;
    // The top is held at 0 so that a box taller than the screen keeps its caption within reach.
    Rect rect{(screenWidth - width) / 2, std::max(0, (screenHeight - height) / 2), width, height};
    // Built by hand because FrameViewOf reads box.frame.window, which exists only after
    // LayoutFrame has run.
    WindowView view{nullptr, "#32770", info.caption, rect,  kBoxStyle, win::WS_EX_DLGMODALFRAME,
                    true,    true,     true,         false, {}};
    box.frame = LayoutFrame(view);
    const Rect& c = box.frame.client;
    box.icon = Rect{c.x + kMargin, c.y + kMargin, icon == BoxIcon::None ? 0 : kBoxIconSize, kBoxIconSize};
    // Centres short text beside the icon: 13 pixels of text next to 32 start 9 lower. Taller text
    // starts at the margin.
    int textTop = c.y + kMargin + (contentHeight - text.h) / 2;
    box.text = Rect{c.x + kMargin + iconSpace, textTop, text.w, text.h};
    int x = c.x + (c.w - buttonsWidth) / 2, y = c.y + kMargin + contentHeight + 12;
    int defaultId = win::MessageBoxDefaultButton(info.flags);
    for (size_t i = 0; i < ids.size(); ++i) {
        box.buttons.push_back({ids[i], Rect{x, y, kButtonWidth, kButtonHeight}});
        // If no id matches the default, focused keeps its initial 0, the first button.
        if (ids[i] == defaultId)
            box.focused = int(i);
        x += kButtonWidth + kButtonGap;
    }
    return box;
}

void MoveMessageBox(MessageBoxView& box, int dx, int dy) {
    auto move = [&](Rect& r) { r = r.Offset(dx, dy); };
    // The layout is stored in absolute positions, so every rectangle has to shift together. A
    // rectangle added to the view or its frame belongs in this list too, or it stays behind when
    // the box is dragged.
    for (Rect* r : {&box.frame.window, &box.frame.client, &box.frame.caption, &box.frame.sysMenu,
                    &box.frame.closeBox, &box.frame.minBox, &box.frame.maxBox, &box.icon, &box.text})
        move(*r);
    for (auto& b : box.buttons)
        move(b.rect);
}

WindowView FrameViewOf(const MessageBoxView& box, bool active) {
    return WindowView{nullptr,
                      "#32770",
                      box.info.caption,
                      box.frame.window,
                      kBoxStyle,
                      win::WS_EX_DLGMODALFRAME,
                      true,
                      true,
                      active,
                      false,
                      {}};
}

// Returns an index, comparable with focused and pressed, and not the button's id. The gaps between
// buttons give -1.
int MessageBoxButtonAt(const MessageBoxView& box, Point pt) {
    for (size_t i = 0; i < box.buttons.size(); ++i)
        if (box.buttons[i].rect.Contains(pt))
            return int(i);
    return -1;
}

void PaintMessageBox(Painter& p, const MessageBoxView& box, bool active) {
    WindowView view = FrameViewOf(box, active);
    PaintFrame(p, view, box.frame, box.closePressed ? FramePart::CloseBox : FramePart::Nowhere);
    // Has to precede the icon, text and buttons, which it would otherwise erase.
    p.Fill(box.frame.client, colors::kBtnFace);
    DrawBoxIcon(p, Point{box.icon.x, box.icon.y}, BoxIconOfFlags(box.info.flags));
    // Uses the font and wrapping flag of the measurement, so that lines break where the layout
    // expected.
    DrawText(p, SystemFont(), colors::kText, box.text, box.info.text, kWordWrap);
    // The default border follows the focus. It stays on an inactive box, whereas the focus mark
    // below also needs active.
    int defaultIndex = box.focused;
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        PushButtonState state;
        state.pressed = box.pressed == int(i);
        state.isDefault = int(i) == defaultIndex;
        state.focused = int(i) == box.focused && active;
        PaintPushButton(p, box.buttons[i].rect, MessageBoxButtonText(box.buttons[i].id), SystemFont(), state);
    }
}

} // namespace desktop
