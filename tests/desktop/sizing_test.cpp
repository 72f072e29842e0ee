// Sizing a window by its frame with automation's mouse, which takes a person's path.
#include <optional>

#include "platform/win/windows.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;
using nlohmann::json;

namespace {

class SizingTest : public zorvtest::ScreenFixture {};

struct Limits {
    POINT minTrack;
    POINT maxTrack;
};

constexpr DWORD kSizeable = WS_OVERLAPPEDWINDOW;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Each window starts at 100,80 with 240 × 160 (right edge 340, bottom 240).
struct DragCase {
    const char* name;
    DWORD style;
    std::optional<Limits> limits;
    Point press;
    Point by;
    Rect expected;
};

const DragCase kDrags[] = {
    {"right edge", kSizeable, {}, {339, 160}, {30, 5}, {100, 80, 270, 160}},
    {"bottom edge", kSizeable, {}, {220, 239}, {7, 20}, {100, 80, 240, 180}},
    {"top-left corner", kSizeable, {}, {110, 81}, {-10, -15}, {90, 65, 250, 175}},
    {"dialog frame", kDialog, {}, {339, 160}, {30, 5}, {100, 80, 240, 160}},
    {"maximised", kSizeable | WS_MAXIMIZE, {}, {339, 160}, {30, 5}, {100, 80, 240, 160}},
    {"fixed size", kSizeable, Limits{{240, 160}, {240, 160}}, {100, 160}, {-50, 0}, {100, 80, 240, 160}},
    // Narrower than the least width and taller than the most height: stopped at both, with the
    // right and bottom edges where they were.
    {"limited corner", kSizeable, Limits{{200, 100}, {300, 200}}, {100, 80}, {100, -70}, {140, 40, 200, 200}},
};

TEST_F(SizingTest, DraggingTheFrameSizesTheWindowWithinItsLimits) {
    for (const auto& c : kDrags) {
        zorvtest::TestWindow window(c.style);
        if (c.limits)
            window.OnMessage(WM_GETMINMAXINFO, [limits = *c.limits](WPARAM, LPARAM l) {
                auto* info = reinterpret_cast<MINMAXINFO*>(l);
                info->ptMinTrackSize = limits.minTrack;
                info->ptMaxTrackSize = limits.maxTrack;
                return LRESULT(0);
            });
        MoveWindow(window.hwnd(), 100, 80, 240, 160, TRUE);
        ShowWindow(window.hwnd(), SW_SHOW);
        int sizes = window.Count(WM_SIZE);
        auto mouse = [](const char* action, Point at) {
            return Ask({{"cmd", "mouse"}, {"action", action}, {"x", at.x}, {"y", at.y}})["ok"];
        };
        WithClient([&] {
            // Two steps: each one sizes from where the drag began.
            Point half{c.press.x + c.by.x / 2, c.press.y + c.by.y / 2};
            Point end{c.press.x + c.by.x, c.press.y + c.by.y};
            EXPECT_EQ(mouse("down", c.press), true);
            EXPECT_EQ(mouse("move", half), true);
            EXPECT_EQ(mouse("move", end), true);
            EXPECT_EQ(mouse("up", end), true);
            // Released: the window stays as it was left.
            EXPECT_EQ(mouse("move", c.press), true);
        });
        RECT r{};
        GetWindowRect(window.hwnd(), &r);
        EXPECT_EQ(Rect::FromRECT(r), c.expected) << c.name;
        bool resized = c.expected.w != 240 || c.expected.h != 160;
        EXPECT_EQ(window.Count(WM_SIZE) > sizes, resized) << c.name;
        EXPECT_EQ(window.Count(WM_LBUTTONDOWN), 0) << c.name;
    }
}

} // namespace
