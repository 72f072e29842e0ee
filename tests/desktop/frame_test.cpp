#include <gtest/gtest.h>

#include "platform/desktop/window_frame.h"
#include "platform/win/windows.h"
#include "tests/desktop/pixels.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;

namespace {

struct StyleCase {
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
    EXPECT_EQ(layout.client.w, client.right);
    EXPECT_EQ(layout.client.h, client.bottom);
    EXPECT_EQ(HitTestFrame(layout, layout.client.Center()), FramePart::Client);
    EXPECT_EQ(HitTestFrame(layout, Point{29, 40}), FramePart::Nowhere);
}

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
    EXPECT_LT(l.maxBox.right(), l.closeBox.x);
    EXPECT_EQ(l.minBox.right(), l.maxBox.x);
}

TEST(FramePaint, CaptionColoursFollowActivation) {
    WindowView view{nullptr, "c",  "Title", Rect{0, 0, 120, 60}, WS_OVERLAPPEDWINDOW, 0, true,
                    true,    true, false};
    for (bool active : {true, false}) {
        view.active = active;
        zorvtest::TestCanvas canvas(120, 60);
        FrameLayout layout = LayoutFrame(view);
        PaintFrame(canvas.painter(), view, layout, FramePart::Nowhere);
        Point inCaption{layout.minBox.x - 3, layout.caption.y + 1};
        EXPECT_EQ(canvas.At(inCaption.x, inCaption.y),
                  active ? colors::kActiveCaption : colors::kInactiveCaption);
        // Sizing frame: light, highlight, then face.
        EXPECT_EQ(canvas.At(0, 30), colors::kLight);
        EXPECT_EQ(canvas.At(1, 30), colors::kBtnHighlight);
        EXPECT_EQ(canvas.At(2, 30), colors::kBtnFace);
        EXPECT_EQ(canvas.At(119, 30), colors::kDkShadow);
        EXPECT_EQ(canvas.At(118, 30), colors::kBtnShadow);
        // Close box: a raised button with a black cross in its middle.
        EXPECT_EQ(canvas.At(layout.closeBox.x, layout.closeBox.y + 5), colors::kBtnHighlight);
        EXPECT_EQ(canvas.At(layout.closeBox.right() - 1, layout.closeBox.y + 5), colors::kDkShadow);
    }
}

} // namespace
