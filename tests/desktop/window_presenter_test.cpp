// The screen in an SDL window on an X display (run under xvfb-run): what the X server shows, and a
// person's clicks and keys on it.
#include <chrono>
#include <optional>
#include <thread>

#include "platform/desktop/paint/window_frame.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/desktop/showcase_form.h"
#include "tests/desktop/x_display.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;

namespace {

class WindowPresenterTest : public zorvtest::ScreenFixture {
protected:
    WindowPresenterTest() : ScreenFixture(PresenterKind::Window) {
        MoveWindow(window.hwnd(), 480, 300, 240, 160, TRUE);
        ShowWindow(window.hwnd(), SW_SHOW);
    }

    // Serves messages until the condition holds; false when it has not after a generous while.
    bool ServeUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Where a point of the screen shows on the X display now (the window may still be placed).
    Point OnX(Point screenPoint) {
        if (auto found = x.FindWindow("zorv795"))
            origin = *found;
        return Point{origin.x + screenPoint.x, origin.y + screenPoint.y};
    }

    // Where the window's caption shows once the X display shows it; nothing when it never does.
    std::optional<Point> ShownCaption() {
        if (!ServeUntil([&] { return x.FindWindow("zorv795").has_value(); }))
            return std::nullopt;
        FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
        Point caption{layout.caption.x + 60, layout.caption.y + 3};
        if (!ServeUntil([&] { return x.RootPixel(OnX(caption)) == colors::kActiveCaption; }))
            return std::nullopt;
        return caption;
    }

    zorvtest::XDisplay x;
    zorvtest::ShowcaseForm showcase;
    zorvtest::TestWindow window{WS_OVERLAPPEDWINDOW};
    Point origin;
};

TEST_F(WindowPresenterTest, TheXDisplayShowsTheScreenAndTakesAPersonsInput) {
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    std::optional<Point> shown = ShownCaption();
    ASSERT_TRUE(shown);
    Point caption = *shown;
    FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
    EXPECT_EQ(x.RootPixel(OnX(Point{5, 5})), colors::kDesktop);
    EXPECT_EQ(x.RootPixel(OnX(Point{480, 370})), colors::kLight);
    EXPECT_EQ(x.RootPixel(OnX(Point{layout.client.x + 20, layout.client.y + 20})), colors::kBtnFace);

    // A click in the client area reaches the window with client coordinates.
    x.Click(OnX(Point{layout.client.x + 12, layout.client.y + 7}));
    ASSERT_TRUE(ServeUntil([&] { return window.Count(WM_LBUTTONUP) == 1; }));
    for (const auto& m : window.Received())
        if (m.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(LOWORD(WPARAM(m.lParam)), 12);
            EXPECT_EQ(HIWORD(WPARAM(m.lParam)), 7);
        }

    // Keys go to the active window.
    x.PressKey("Tab");
    EXPECT_TRUE(ServeUntil([&] { return window.Count(WM_KEYDOWN) == 1; }));

    // A program moving its window is shown without anything else happening on the screen.
    MoveWindow(window.hwnd(), 400, 300, 240, 160, TRUE);
    EXPECT_TRUE(ServeUntil([&] {
        return x.RootPixel(OnX(Point{caption.x - 80, caption.y})) == colors::kActiveCaption;
    }));
    EXPECT_TRUE(ServeUntil([&] {
        return x.RootPixel(OnX(Point{caption.x + 120, caption.y})) == colors::kDesktop;
    }));
    MoveWindow(window.hwnd(), 480, 300, 240, 160, TRUE);
    EXPECT_TRUE(ServeUntil([&] { return x.RootPixel(OnX(caption)) == colors::kActiveCaption; }));

    // The form behind it, with its panel's raised bevel; a click on its check box clicks it once.
    EXPECT_EQ(x.RootPixel(OnX(showcase.ScreenPointOf(*showcase.pnTop, 0, 20))), colors::kBtnHighlight);
    EXPECT_EQ(x.RootPixel(OnX(showcase.ScreenPointOf(*showcase.pnTop, 1, 20))), colors::kBtnShadow);
    x.Click(OnX(showcase.ScreenPointOf(*showcase.chkRouting, 6, 8)));
    ASSERT_TRUE(ServeUntil([&] { return showcase.routingClicks == 1; }));
    EXPECT_FALSE(showcase.chkRouting->Checked());
    EXPECT_TRUE(ServeUntil([&] {
        return x.RootPixel(OnX(showcase.ScreenPointOf(*showcase.chkRouting, 5, 9))) == colors::kWindow;
    })) << "the tick is gone from the X display";

    // The close box closes the window, and the X display shows the desktop where it was.
    x.Click(OnX(layout.closeBox.Center()));
    ASSERT_TRUE(ServeUntil([&] { return !IsWindow(window.hwnd()); }));
    EXPECT_TRUE(ServeUntil([&] { return x.RootPixel(OnX(caption)) == colors::kDesktop; }));
}

TEST_F(WindowPresenterTest, WhatAnotherWindowCoveredIsShownAgainWhenItGoes) {
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    std::optional<Point> caption = ShownCaption();
    ASSERT_TRUE(caption);

    // Nothing changes on the screen meanwhile: only the exposure can bring the pixels back.
    Point corner = OnX(Point{0, 0});
    EXPECT_EQ(x.CoverAndUncover(Rect{corner.x, corner.y, 800, 600}), desktop::Rgb{0x000000});
    EXPECT_TRUE(ServeUntil([&] {
        return x.RootPixel(OnX(*caption)) == colors::kActiveCaption &&
               x.RootPixel(OnX(Point{5, 5})) == colors::kDesktop;
    }));
}

} // namespace
