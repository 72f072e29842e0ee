/*
 * Paints controls onto a canvas that records its drawing calls as text, and compares that text
 * with the expected calls, mostly as a whole and in order. The controls have neither owner nor
 * parent, so their own bounds settle the coordinates.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/vcl/bevel.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/shape.h"
#include "platform/vcl/speed_button.h"
#include "tests/vcl/recording_canvas.h"

using namespace vcl;
using Calls = std::vector<std::string>;

namespace {

Calls Painted(TControl& control) {
    vcltest::TRecordingCanvas canvas;
    control.Paint(canvas);
    return canvas.calls;
}

} // namespace

TEST(Painting, APanelDrawsItsBevelsFaceAndCaption) {
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 40, 20);
    panel.SetBevelInner(bvLowered);
    panel.SetCaption("&Ab");
    EXPECT_TRUE(panel.PaintsItself());
    // The raised outer bevel follows the edge of the 40 by 20 panel, the lowered inner one lies 1
    // further in with the colours swapped, and the face fills what is left from 2,2. A line does
    // not draw its last point, so the bottom ones run one pixel past the corner, to -1 and 0. The
    // & only marks the shortcut letter and is not drawn.
    EXPECT_EQ(Painted(panel), (Calls{
                                  "polyline clBtnHighlight 0,19 0,0 39,0",
                                  "polyline clBtnShadow 39,0 39,19 -1,19",
                                  "polyline clBtnShadow 1,18 1,1 38,1",
                                  "polyline clBtnHighlight 38,1 38,18 0,18",
                                  "fill clBtnFace 2,2,38,18",
                                  "text 14,3 Ab",
                              }));
}

TEST(Painting, BevelShapes) {
    struct Case {
        TBevelShape shape;
        Calls calls;
    };
    // A line is a dark and a light stroke side by side. At 30 by 10 the bottom pair takes rows 8
    // and 9, the right pair columns 28 and 29.
    const Case cases[] = {
        {bsTopLine, {"line clBtnShadow 0,0,30,0", "line clBtnHighlight 0,1,30,1"}},
        {bsBottomLine, {"line clBtnShadow 0,8,30,8", "line clBtnHighlight 0,9,30,9"}},
        {bsRightLine, {"line clBtnShadow 28,0,28,10", "line clBtnHighlight 29,0,29,10"}},
        {bsBox, {"polyline clBtnShadow 0,9 0,0 29,0", "polyline clBtnHighlight 29,0 29,9 0,9"}},
        {bsSpacer, {}},
    };
    for (const auto& c : cases) {
        TBevel bevel(nullptr);
        bevel.SetBounds(0, 0, 30, 10);
        bevel.SetShape(c.shape);
        EXPECT_EQ(Painted(bevel), c.calls) << int(c.shape);
    }
}

TEST(Painting, ShapesDrawWithTheirPenAndBrush) {
    TShape shape(nullptr);
    shape.SetBounds(0, 0, 16, 6);
    shape.Brush()->SetColor(clLime);
    shape.Pen()->SetColor(clBlack);
    EXPECT_EQ(Painted(shape), (Calls{"rectangle clBlack/clLime 0,0,16,6"}));
    shape.SetShape(stCircle);
    shape.Pen()->SetWidth(2);
    // A pen 2 wide moves the start in by 1 and leaves 15 by 5. The largest square in that is 5,
    // centred at 1 + (15 - 5) / 2 = 6, so the circle spans 6 to 11 across and 1 to 6 down.
    EXPECT_EQ(Painted(shape), (Calls{"ellipse clBlack/clLime 6,1,11,6"}))
        << "a circle in the middle, inside the pen";
}

TEST(Painting, ASpeedButtonLatchedDownShowsACheckeredFaceOverItsWholeClientArea) {
    TSpeedButton button(nullptr);
    button.SetBounds(0, 0, 20, 16);
    // A speed button stays down only as part of a group, and AllowAllUp is what lets the only
    // button of its group come up again in the last step.
    button.SetGroupIndex(1);
    button.SetAllowAllUp(true);
    auto faceImages = [&] {
        int images = 0;
        for (const auto& call : Painted(button))
            images += call.rfind("draw ", 0) == 0;
        return images;
    };
    EXPECT_EQ(faceImages(), 0);
    button.SetDown(true);
    Calls calls = Painted(button);
    ASSERT_EQ(faceImages(), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "draw 0,0,20,16"), calls.end())
        << ::testing::PrintToString(calls);
    button.SetDown(false);
    EXPECT_EQ(faceImages(), 0);
}
