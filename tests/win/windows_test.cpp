/*
 * Checks window management through real TestWindow objects: z-order, sizing, activation,
 * ownership, and text and class names. Each test calls the API directly, then compares the
 * resulting window state or the messages that the TestWindow logged.
 */
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "tests/win/test_window.h"

using namespace win;

namespace {

// Filters the list of top-level windows without reordering it, so windows outside the given set
// cannot disturb a comparison.
std::vector<HWND> ZOrderOf(std::initializer_list<HWND> windows) {
    std::vector<HWND> order;
    for (HWND hwnd : TopLevelWindows())
        if (std::find(windows.begin(), windows.end(), hwnd) != windows.end())
            order.push_back(hwnd);
    return order;
}

} // namespace

TEST(ZOrder, TopmostWindowsStayInFrontOfTheOthers) {
    zorvtest::TestWindow a(WS_VISIBLE), b(WS_VISIBLE), c(WS_VISIBLE);
    // The newest window is in front: c was created last.
    EXPECT_EQ(ZOrderOf({a.hwnd(), b.hwnd(), c.hwnd()}), (std::vector{c.hwnd(), b.hwnd(), a.hwnd()}));
    // Stay-on-top as the programs do it: no size, no move, no activation.
    ASSERT_TRUE(SetWindowPos(a.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
    EXPECT_TRUE(GetWindowLongA(a.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(ZOrderOf({a.hwnd(), b.hwnd(), c.hwnd()}).front(), a.hwnd());
    // Activating another window brings it to the front of its own band only.
    SetActiveWindow(b.hwnd());
    // The order was a, c, b. Activating b moves it past c, but it stays behind the topmost a.
    EXPECT_EQ(ZOrderOf({a.hwnd(), b.hwnd(), c.hwnd()}), (std::vector{a.hwnd(), b.hwnd(), c.hwnd()}));
    SetWindowPos(a.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongA(a.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(ZOrderOf({a.hwnd(), b.hwnd(), c.hwnd()}).front(), a.hwnd()) << "front of the normal band";
}

TEST(Geometry, ResizesHonourMinMaxInfo) {
    zorvtest::TestWindow window(WS_OVERLAPPEDWINDOW);
    window.OnMessage(WM_GETMINMAXINFO, [](WPARAM, LPARAM l) {
        auto* info = reinterpret_cast<MINMAXINFO*>(l);
        // Equal minimum and maximum pin the size, so the requested 400 × 50 is cut in width and
        // raised in height to 167 × 159.
        info->ptMinTrackSize = {167, 159};
        info->ptMaxTrackSize = {167, 159};
        return LRESULT(0);
    });
    MoveWindow(window.hwnd(), 5, 6, 400, 50, TRUE);
    RECT r;
    GetWindowRect(window.hwnd(), &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right - r.left, 167);
    EXPECT_EQ(r.bottom - r.top, 159);
    // A sizeable frame of 4 and a caption of 19: the client area is 159 × 132.
    GetClientRect(window.hwnd(), &r);
    // 167 − 2 × 4 = 159 wide and 159 − 2 × 4 − 19 = 132 high. A client rectangle starts at 0,0, so
    // right and bottom are its size.
    EXPECT_EQ(r.right, 159);
    EXPECT_EQ(r.bottom, 132);
    EXPECT_GE(window.Count(WM_SIZE), 1);
}

TEST(Activation, ShowActivatesAndHideHandsActivationOn) {
    zorvtest::TestWindow first(WS_OVERLAPPEDWINDOW), second(WS_OVERLAPPEDWINDOW);
    ShowWindow(first.hwnd(), SW_SHOW);
    ShowWindow(second.hwnd(), SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), second.hwnd());
    ASSERT_FALSE(first.Received().empty());
    // Losing activation to the second window must be the last thing the first one heard.
    EXPECT_EQ(first.Received().back().message, WM_ACTIVATE);
    EXPECT_EQ(first.Received().back().wParam, WA_INACTIVE);
    ShowWindow(second.hwnd(), SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), first.hwnd());
    EXPECT_FALSE(IsWindowVisible(second.hwnd()));
}

TEST(Activation, ApplicationActivationReachesEveryTopLevelWindow) {
    zorvtest::TestWindow window(WS_VISIBLE);
    SetApplicationActive(false);
    // Counted after the deactivation, so that only messages from the calls below make a
    // difference.
    int before = window.Count(WM_ACTIVATEAPP);
    SetApplicationActive(true);
    SetApplicationActive(true); // no change, no message
    EXPECT_EQ(window.Count(WM_ACTIVATEAPP), before + 1);
    EXPECT_EQ(window.Received().back().message == WM_ACTIVATEAPP ||
                  window.Received().back().message == WM_ACTIVATE,
              true);
}

TEST(Destruction, OwnedWindowsGoWithTheirOwner) {
    zorvtest::TestWindow owner;
    // The class exists because the owner's constructor registered it. This window has no
    // TestWindow, so its messages go to DefWindowProcA.
    HWND owned = CreateWindowExA(0, "ZorvTestWindow", "owned", 0, 0, 0, 10, 10, owner.hwnd(), nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(IsWindow(owned));
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner.hwnd());
    owner.Destroy();
    EXPECT_FALSE(IsWindow(owned));
    // The handle died with the owner, so destroying it again must report failure.
    EXPECT_FALSE(DestroyWindow(owned));
}

TEST(Windows, TextAndClassName) {
    zorvtest::TestWindow window;
    SetWindowTextA(window.hwnd(), "Zorv 7");
    char buffer[8];
    EXPECT_EQ(GetWindowTextA(window.hwnd(), buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "Zorv 7");
    // The size includes the terminator: 4 bytes hold "Zor" and a null, and 3 is returned.
    EXPECT_EQ(GetWindowTextA(window.hwnd(), buffer, 4), 3);
    EXPECT_STREQ(buffer, "Zor");
    // The 14-character class name is cut to the 7 that fit beside the terminator.
    EXPECT_EQ(GetClassNameA(window.hwnd(), buffer, sizeof buffer), 7);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}
