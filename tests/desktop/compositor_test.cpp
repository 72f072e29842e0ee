/*
 * Checks that the compositor repaints the places a change touched and leaves the rest of the
 * screen alone. The tests draw a marker colour straight onto the composed surface, change
 * something, call Compose and look whether the marker is gone. The fixture's client painter counts
 * its calls and keeps the last dirty rectangle, so a test can also tell how often client areas
 * were painted and where. A first Compose has to run before any marker is drawn, because damage
 * still pending from the setup would wipe it. The last test covers the rectangle subtraction on
 * its own.
 */
#include <gtest/gtest.h>

#include "platform/desktop/paint/window_frame.h"
#include "platform/desktop/screen/compositor.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"
#include "tests/desktop/pixels.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;

namespace {

class CompositorTest : public ::testing::Test {
protected:
    CompositorTest() {
        // The painter ignores which window it is called for, so the calls for all windows add up
        // in one counter. It fills the whole client area and not just the dirty part: a mark that
        // survives beside the damage shows that the compositor itself limits what reaches the
        // screen.
        compositor.SetClientPainter([this](HWND, Painter& p, const Rect& client, const Rect& dirty) {
            ++paints;
            lastDirty = dirty;
            p.Fill(client, clientColor);
        });
        MoveWindow(window.hwnd(), 100, 80, 200, 120, TRUE);
        ShowWindow(window.hwnd(), SW_SHOW);
        compositor.Compose();
        // Composing the newly shown window has called the painter; the tests count from zero after
        // that.
        paints = 0;
    }

    // Marks a pixel behind the compositor's back: only recomposing that place removes the mark.
    void Mark(int x, int y) {
        // The surface is drawn on directly here, so the compositor's pixel lock is held until the
        // cairo context is gone.
        std::lock_guard lock(compositor.pixelMutex());
        cairo_t* cr = cairo_create(compositor.surface());
        Painter(cr).Pixel(x, y, kMark);
        cairo_destroy(cr);
    }
    Rgb At(int x, int y) { return zorvtest::PixelAt(compositor.surface(), x, y); }

    static constexpr Rgb kMark{0xABCDEF};
    // Declared before the window, so it is built first and outlives it.
    Compositor compositor{800, 600};
    zorvtest::TestWindow window{WS_OVERLAPPEDWINDOW};
    Rgb clientColor{0x00FF00};
    int paints = 0;
    Rect lastDirty;
};

TEST_F(CompositorTest, NothingChangedRecomposesNothing) {
    Mark(400, 400);
    EXPECT_TRUE(compositor.Compose().empty());
    EXPECT_EQ(At(400, 400), kMark);
    EXPECT_EQ(paints, 0);
}

TEST_F(CompositorTest, AnInvalidRectangleIsAllThatIsRecomposed) {
    FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
    Rect led{layout.client.x + 10, layout.client.y + 10, 16, 5};
    Mark(led.x + 1, led.y + 1);
    // right() is the first column past the rectangle, so this mark lies three columns further on:
    // still in the client area, but outside the damage.
    Mark(led.right() + 3, led.y);
    compositor.Invalidate(led);
    auto rects = compositor.Compose();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], led);
    EXPECT_EQ(At(led.x + 1, led.y + 1), clientColor);
    EXPECT_EQ(At(led.right() + 3, led.y), kMark);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(lastDirty, (Rect{10, 10, 16, 5})); // in client coordinates
}

TEST_F(CompositorTest, MovingAWindowRecomposesWhereItWasAndWhereItIs) {
    // The window covers x 100 to 299 and y 80 to 199 before the move, and x 300 to 499 and y 250
    // to 369 after it. The first mark must therefore turn into bare desktop, while the second is
    // in neither place.
    Mark(110, 90);  // inside the old place
    Mark(700, 500); // elsewhere
    MoveWindow(window.hwnd(), 300, 250, 200, 120, TRUE);
    compositor.Compose();
    EXPECT_EQ(At(110, 90), colors::kDesktop);
    EXPECT_EQ(At(700, 500), kMark);
    FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
    EXPECT_EQ(At(layout.client.x + 5, layout.client.y + 5), clientColor);
}

TEST_F(CompositorTest, WindowChangesDamageTheWindow) {
    struct Case {
        const char* what;
        std::function<void(HWND)> change;
        // Picks the expected colour: the window's left frame column if it stays on screen, the
        // desktop if not.
        bool stillShown;
    } cases[] = {
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, false},
        {"renamed", [](HWND h) { SetWindowTextA(h, "another caption"); }, true},
        {"deactivated", [](HWND) { SetActiveWindow(nullptr); }, true},
        {"disabled", [](HWND h) { EnableWindow(h, FALSE); }, true},
        {"restyled", [](HWND h) { SetWindowLongA(h, GWL_STYLE, LONG(WS_OVERLAPPEDWINDOW | WS_VISIBLE)); },
         true},
        {"given an icon", [](HWND h) { SendMessageA(h, WM_SETICON, ICON_SMALL, 7); }, true},
    };
    for (const auto& c : cases) {
        // The cases share one window and their changes pile up. Showing it again undoes the hidden
        // case, and composing before the mark is drawn uses up that damage, so only the case's own
        // change can remove the mark.
        ShowWindow(window.hwnd(), SW_SHOW);
        compositor.Compose();
        Mark(100, 120);
        c.change(window.hwnd());
        compositor.Compose();
        EXPECT_NE(At(100, 120), kMark) << c.what;
        EXPECT_EQ(At(100, 120), c.stillShown ? colors::kLight : colors::kDesktop) << c.what;
    }
}

TEST_F(CompositorTest, ATrayChangeDamagesTheTaskbar) {
    const Rect bar = compositor.scene().taskbar.bar;
    ASSERT_FALSE(bar.empty());
    Mark(bar.right() - 5, bar.y + bar.h / 2);
    // The only flag is NIF_TIP, so the entry brings a tip but neither an icon nor a callback
    // message.
    NOTIFYICONDATAA data{sizeof(NOTIFYICONDATAA), window.hwnd(), 1, NIF_TIP, 0, HICON{}, "tip"};
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    compositor.Compose();
    EXPECT_NE(At(bar.right() - 5, bar.y + bar.h / 2), kMark);
    // The entry belongs to the fixture's window, so it is taken out before that window goes.
    Shell_NotifyIconA(NIM_DELETE, &data);
}

TEST_F(CompositorTest, AWindowRendersAloneWithItsFrame) {
    zorvtest::TestWindow front(WS_OVERLAPPEDWINDOW);
    MoveWindow(front.hwnd(), 120, 90, 100, 60, TRUE);
    ShowWindow(front.hwnd(), SW_SHOW);
    cairo_surface_t* image = compositor.RenderWindow(window.hwnd());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 200);
    EXPECT_EQ(cairo_image_surface_get_height(image), 120);
    EXPECT_EQ(zorvtest::PixelAt(image, 0, 60), colors::kLight);
    // Point (40, 40) of the image is (140, 120) on the screen, which the front window covers with
    // x 120 to 219 and y 90 to 149.
    EXPECT_EQ(zorvtest::PixelAt(image, 40, 40), clientColor); // the window in front is not in it
    // The caller owns the returned surface and has to release it.
    cairo_surface_destroy(image);
}

TEST_F(CompositorTest, AChangePartlyHiddenByAWindowInFrontRepaintsOnlyWhatShows) {
    zorvtest::TestWindow front(WS_OVERLAPPEDWINDOW);
    MoveWindow(front.hwnd(), 50, 50, 300, 60, TRUE); // across the top of the window behind
    ShowWindow(front.hwnd(), SW_SHOW);
    compositor.Compose();
    paints = 0;
    // An LED column of the window behind, its top hidden by the window in front.
    Rect column{150, 100, 16, 60};
    // The front window reaches down to y 109. Of the column's rows 100 to 159 it hides the first
    // ten, which leaves 50 rows from y 110.
    EXPECT_TRUE(compositor.InvalidateWindowArea(window.hwnd(), column));
    EXPECT_EQ(compositor.Compose(), std::vector<Rect>{(Rect{150, 110, 16, 50})});
    EXPECT_EQ(paints, 1) << "the window in front is not repainted";
    EXPECT_FALSE(compositor.InvalidateWindowArea(window.hwnd(), Rect{150, 60, 16, 40})) << "all hidden";
    // An LED of a strip that lies beyond the window's right edge.
    EXPECT_FALSE(compositor.InvalidateWindowArea(window.hwnd(), Rect{500, 150, 16, 40})) << "outside";
    // Columns 290 to 305 are asked for, but the window ends at 299, so 10 remain. The Compose
    // below returns this piece alone, which also shows that the two refused calls before it left
    // no damage.
    EXPECT_TRUE(compositor.InvalidateWindowArea(window.hwnd(), Rect{290, 150, 16, 40}));
    EXPECT_EQ(compositor.Compose(), std::vector<Rect>{(Rect{290, 150, 10, 40})}) << "the part inside";
}

// The rectangle spans x 10 to 29 and y 10 to 19. A band that ends at y 15 leaves {10, 15, 20, 5}.
// Where the rest would not be a single rectangle, the whole one comes back: painting too much is
// harmless, while too little would leave stale pixels.
TEST(Rectangles, OutsideAnotherIsWhatIsLeftWhenThatIsOneRectangle) {
    const Rect r{10, 10, 20, 10};
    struct Case {
        Rect other, left;
    };
    for (const Case& c : {
             Case{{0, 0, 5, 5}, r},                   // apart
             Case{{0, 0, 50, 50}, {}},                // covered
             Case{{0, 0, 50, 15}, {10, 15, 20, 5}},   // a band across the top
             Case{{5, 17, 50, 15}, {10, 10, 20, 7}},  // across the bottom
             Case{{0, 0, 15, 50}, {15, 10, 15, 10}},  // down the left side
             Case{{25, 0, 15, 50}, {10, 10, 15, 10}}, // down the right side
             Case{{15, 0, 5, 50}, r},                 // through the middle: two pieces, keep all
             Case{{0, 0, 15, 15}, r},                 // a corner: an L, keep all
         })
        EXPECT_EQ(r.Outside(c.other), c.left)
            << c.other.x << "," << c.other.y << " " << c.other.w << "x" << c.other.h;
}

} // namespace
