/*
 * Paints a small form into a canvas in memory and reads single pixels to see which control shows
 * there. One test makes a chain of changes to the same form, so each expectation builds on the
 * state the steps before it left.
 */
#include <gtest/gtest.h>

#include "platform/desktop/paint/palette.h"
#include "platform/desktop/screen/form_content.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/shape.h"
#include "tests/desktop/pixels.h"

using namespace desktop;

namespace {

// Two shapes on a panel, the second in front where they overlap. Painting reads where the children
// lie from what their container keeps between changes: each change of place, visibility or order
// must show in the next paint.
class FormPaint : public ::testing::Test {
protected:
    FormPaint() {
        form->SetBounds(50, 60, 200, 120);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 150, 60);
        for (auto [shape, colour, left] :
             {std::tuple{back, vcl::clRed, 10}, std::tuple{front, vcl::clBlue, 20}}) {
            shape->SetParent(panel);
            // The back shape covers x 10 to 29 and the front one x 20 to 39, so x 15 shows only
            // the first, 25 both and 35 only the second.
            shape->SetBounds(left, 10, 20, 10);
            shape->Brush()->SetColor(colour);
        }
    }

    Rgb Painted(int x, int y) {
        // A new canvas for each call, so no pixel of an earlier paint can pass for a fresh one.
        zorvtest::TestCanvas canvas(form->ClientWidth(), form->ClientHeight());
        PaintForm(*form, canvas.painter(), Rect{0, 0, form->ClientWidth(), form->ClientHeight()});
        return canvas.At(x, y);
    }

    vcl::TApplication application;
    // Owned by the application, as the controls are by the form; nothing here deletes them.
    vcl::TForm* form = new vcl::TForm(&application);
    vcl::TPanel* panel = new vcl::TPanel(form);
    vcl::TShape* back = new vcl::TShape(form);
    vcl::TShape* front = new vcl::TShape(form);
    const Rgb red = ResolveColor(vcl::clRed), blue = ResolveColor(vcl::clBlue);
};

TEST_F(FormPaint, ChildrenShowWhereTheyAreNowInTheirOrderNow) {
    const Rgb panelColour = Painted(100, 40);
    EXPECT_EQ(Painted(25, 15), blue);
    back->BringToFront();
    EXPECT_EQ(Painted(25, 15), red) << "brought to the front";
    EXPECT_EQ(Painted(15, 15), red) << "brought to the front";
    EXPECT_EQ(Painted(35, 15), blue) << "brought to the front";
    back->Hide();
    EXPECT_EQ(Painted(25, 15), blue) << "hidden";
    EXPECT_EQ(Painted(15, 15), panelColour) << "hidden";
    front->SetLeft(60);
    EXPECT_EQ(Painted(25, 15), panelColour) << "moved away";
    EXPECT_EQ(Painted(65, 15), blue) << "moved there";
    back->Show();
    EXPECT_EQ(Painted(15, 15), red) << "shown again";
    // The shapes move along with their panel: row 45 of the form is now row 15 of the panel. Row
    // 15 lies above the panel and shows the form, which has the same colour.
    panel->SetTop(30);
    EXPECT_EQ(Painted(15, 15), panelColour) << "its panel moved";
    EXPECT_EQ(Painted(15, 45), red) << "its panel moved";
}

} // namespace
