/*
 * Checks the geometry, hit testing and painting of window frames. LayoutFrame turns a view of a
 * window into rectangles, and hit testing, sizing edges and painting all work from that one
 * layout, so a wrong rectangle would show in each of them. The view is read from a real window
 * where the window system's own answer or icon matters, and is filled in by hand where only style,
 * size and activation do.
 */
#include <gtest/gtest.h>

#include "platform/desktop/paint/window_frame.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "tests/desktop/pixels.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;

namespace {

struct StyleCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    DWORD style;
    DWORD exStyle;
};

class FrameLayoutTest : public ::testing::TestWithParam<StyleCase> {};

// The screen's frame must put the client area exactly where the window system says it is.
TEST_P(FrameLayoutTest, ClientAreaMatchesTheWindowSystem) {
    const StyleCase& c = GetParam();
    zorvtest::TestWindow window(c.style, c.exStyle);
    MoveWindow(window.hwnd(), 30, 40, 220, 150, TRUE);
    FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
    RECT client{};
    GetClientRect(window.hwnd(), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(layout.client.w, client.right);
    EXPECT_EQ(layout.client.h, client.bottom);
    EXPECT_EQ(HitTestFrame(layout, layout.client.Center()), FramePart::Client);
    // One pixel left of the window, which starts at x 30.
    EXPECT_EQ(HitTestFrame(layout, Point{29, 40}), FramePart::Nowhere);
}

// The styles run from a sizing frame with all its boxes down to a bare popup without any border.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameLayoutTest,
    ::testing::Values(StyleCase{"overlapped", WS_OVERLAPPEDWINDOW, 0},
                      StyleCase{"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
                      StyleCase{"caption", WS_POPUP | WS_CAPTION, 0},
                      StyleCase{"border", WS_POPUP | WS_BORDER, 0}, StyleCase{"bare", WS_POPUP, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameHitTest, FindsTheCaptionBoxes) {
    zorvtest::TestWindow window(WS_OVERLAPPEDWINDOW);
    MoveWindow(window.hwnd(), 0, 0, 200, 100, TRUE);
    FrameLayout l = LayoutFrame(ViewOfWindow(window.hwnd()));
    // The box points come from the layout itself, so the cases hold whatever size the boxes have.
    struct Case {
        Point at;
        FramePart part;
    } cases[] = {
        {l.closeBox.Center(), FramePart::CloseBox},
        {l.maxBox.Center(), FramePart::MaxBox},
        {l.minBox.Center(), FramePart::MinBox},
        {l.sysMenu.Center(), FramePart::SysMenu},
        {Point{100, l.caption.y + 3}, FramePart::Caption},
        {Point{1, 50}, FramePart::Border},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestFrame(l, c.at), c.part) << c.at.x << "," << c.at.y;
    // right() is the first column past a box. The close box stands apart from the maximise box,
    // while the other two touch.
    EXPECT_LT(l.maxBox.right(), l.closeBox.x);
    EXPECT_EQ(l.minBox.right(), l.maxBox.x);
}

TEST(FrameHitTest, TellsTheSizingEdgesAndCornersApart) {
    WindowView view{nullptr, "c",   "Title", Rect{0, 0, 200, 100}, WS_OVERLAPPEDWINDOW, 0, true, true,
                    true,    false, {}};
    FrameLayout l = LayoutFrame(view);
    // The flags are given in the order left, top, right, bottom; those left out are false.
    const SizingEdges none, left{true}, top{false, true}, right{false, false, true},
        bottom{false, false, false, true}, topLeft{true, true}, bottomRight{false, false, true, true};
    // A corner reaches 19 pixels along each edge. On the top edge x 18 still sizes both ways and x
    // 19 only the top. In a window 200 by 100 the far corner therefore starts at x 181 and at y
    // 81.
    struct Case {
        Point at;
        SizingEdges edges;
    } cases[] = {
        {{0, 50}, left},
        {{199, 50}, right},
        {{100, 0}, top},
        {{100, 99}, bottom},
        {{0, 0}, topLeft},
        {{18, 3}, topLeft},
        {{19, 3}, top},
        {{3, 18}, topLeft},
        {{3, 19}, left},
        {{181, 99}, bottomRight},
        {{180, 99}, bottom},
        {{199, 81}, bottomRight},
        {l.client.Center(), none},
        {{100, l.caption.y + 3}, none},
        {l.closeBox.Center(), none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizingEdgesAt(l, c.at), c.edges) << c.at.x << "," << c.at.y;
    // Frames that do not size: a dialog frame, and a sizing frame while maximised.
    for (auto [style, exStyle] : {std::pair{WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
                                  std::pair{WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, DWORD(0)}}) {
        view.style = style;
        view.exStyle = exStyle;
        // The same point gave the top left corner with the sizing frame above.
        EXPECT_FALSE(SizingEdgesAt(LayoutFrame(view), Point{0, 0}).Any()) << std::hex << style;
    }
}

TEST(FramePaint, CaptionColoursFollowActivation) {
    WindowView view{nullptr, "c",   "Title", Rect{0, 0, 120, 60}, WS_OVERLAPPEDWINDOW, 0, true, true,
                    true,    false, {}};
    for (bool active : {true, false}) {
        // Only the caption's colour depends on this; the frame and the close box are expected to
        // look alike both times.
        view.active = active;
        zorvtest::TestCanvas canvas(120, 60);
        FrameLayout layout = LayoutFrame(view);
        PaintFrame(canvas.painter(), view, layout, FramePart::Nowhere);
        // Just left of the boxes, where the bare caption shows and no title text.
        Point inCaption{layout.minBox.x - 3, layout.caption.y + 1};
        EXPECT_EQ(canvas.At(inCaption.x, inCaption.y),
                  active ? colors::kActiveCaption : colors::kInactiveCaption);
        // Sizing frame: light, highlight, then face.
        EXPECT_EQ(canvas.At(0, 30), colors::kLight);
        EXPECT_EQ(canvas.At(1, 30), colors::kBtnHighlight);
        EXPECT_EQ(canvas.At(2, 30), colors::kBtnFace);
        // Column 119 is the last of 120. The right side is dark where the left is light, outermost
        // column first.
        EXPECT_EQ(canvas.At(119, 30), colors::kDkShadow);
        EXPECT_EQ(canvas.At(118, 30), colors::kBtnShadow);
        // Close box: a raised button with a black cross in its middle.
        EXPECT_EQ(canvas.At(layout.closeBox.x, layout.closeBox.y + 5), colors::kBtnHighlight);
        EXPECT_EQ(canvas.At(layout.closeBox.right() - 1, layout.closeBox.y + 5), colors::kDkShadow);
    }
}

// The window's own icon in the caption, once it has one; the default icon before.
TEST(FramePaint, CaptionShowsTheWindowsIcon) {
    // Four opaque green pixels; the low 24 bits are the 0x00FF00 looked for below.
    RegisterIconResource("FRAMEICON", IconImage{2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00)});
    zorvtest::TestWindow window(WS_OVERLAPPEDWINDOW);
    MoveWindow(window.hwnd(), 0, 0, 120, 60, TRUE);
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "FRAMEICON");
    // Without the icon first, because the window keeps it once it has been sent.
    for (bool withIcon : {false, true}) {
        if (withIcon)
            SendMessageA(window.hwnd(), WM_SETICON, ICON_BIG, LPARAM(icon.value));
        WindowView view = ViewOfWindow(window.hwnd());
        EXPECT_EQ(view.icon, withIcon ? icon : HICON{});
        zorvtest::TestCanvas canvas(120, 60);
        FrameLayout layout = LayoutFrame(view);
        PaintFrame(canvas.painter(), view, layout, FramePart::Nowhere);
        // Comparing with the flag tests both ways: green must appear with the icon and must not
        // appear before.
        EXPECT_EQ(canvas.At(layout.sysMenu.x + 8, layout.sysMenu.y + 8) == Rgb{0x00FF00}, withIcon);
    }
    // Released only after the last paint, which still draws it through its handle.
    DestroyIcon(icon);
}

} // namespace
