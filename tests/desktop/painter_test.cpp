#include <gtest/gtest.h>

#include "platform/desktop/paint/cairo_canvas.h"
#include "platform/desktop/paint/palette.h"
#include "platform/desktop/paint/symbol_font.h"
#include "platform/desktop/paint/text.h"
#include "platform/desktop/screen/damage.h"
#include "tests/desktop/pixels.h"

using namespace desktop;
using zorvtest::TestCanvas;

namespace {

struct EdgeCase {
    Edge edge;
    Rgb outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
};

class EdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, DrawsTheClassicColoursOfEachLine) {
    const EdgeCase& c = GetParam();
    TestCanvas canvas(20, 12);
    canvas.painter().DrawEdge(Rect{2, 2, 16, 8}, c.edge);
    EXPECT_EQ(canvas.At(2, 5), c.outerTopLeft);
    EXPECT_EQ(canvas.At(8, 2), c.outerTopLeft);
    EXPECT_EQ(canvas.At(3, 5), c.innerTopLeft);
    EXPECT_EQ(canvas.At(16, 5), c.innerBottomRight);
    EXPECT_EQ(canvas.At(8, 8), c.innerBottomRight);
    EXPECT_EQ(canvas.At(17, 5), c.outerBottomRight);
    EXPECT_EQ(canvas.At(8, 9), c.outerBottomRight);
    EXPECT_EQ(canvas.At(8, 5), TestCanvas::kBackground); // the face is left alone
    EXPECT_EQ(canvas.At(1, 1), TestCanvas::kBackground);
}

using namespace colors;
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTest,
    ::testing::Values(EdgeCase{Edge::Raised, kLight, kBtnHighlight, kBtnShadow, kDkShadow},
                      EdgeCase{Edge::RaisedSoft, kBtnHighlight, kLight, kBtnShadow, kDkShadow},
                      EdgeCase{Edge::Sunken, kBtnShadow, kDkShadow, kLight, kBtnHighlight},
                      EdgeCase{Edge::SunkenSoft, kDkShadow, kBtnShadow, kLight, kBtnHighlight},
                      EdgeCase{Edge::Etched, kBtnShadow, kBtnHighlight, kBtnShadow, kBtnHighlight}));

// The checkered fill alternates from pixel to pixel in the painter's own coordinates, within its
// rectangle and clip only.
TEST(Painter, DitherAlternatesPixelsInsideTheRectangle) {
    TestCanvas canvas(12, 12);
    const Rgb a{0xC0C0C0}, b{0xFFFFFF};
    {
        PainterScope scope(canvas.painter());
        canvas.painter().Translate(1, 2);
        canvas.painter().Clip(Rect{0, 0, 6, 20});
        canvas.painter().FillDither(Rect{1, 1, 8, 4}, a, b);
    }
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            int ux = x - 1, uy = y - 2;
            bool inside = ux >= 1 && ux < 6 && uy >= 1 && uy < 5;
            Rgb expected = !inside ? TestCanvas::kBackground : (ux + uy) % 2 ? b : a;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
}

// Solid fills go straight into the pixels, and clip and origin reach cairo only when it draws; a
// painter handed a context that is already clipped does everything through cairo at once. Both must
// come out the same, scope by scope, with shapes drawn through cairo between the fills.
TEST(Painter, FillsAndShapesKeepToTheClipAndOriginOfEachScope) {
    constexpr int kWidth = 40, kHeight = 30;
    auto draw = [](Painter& p) {
        p.Fill(Rect{-5, -5, 100, 100}, Rgb{0x808080});
        {
            PainterScope outer(p);
            p.Translate(10, 5);
            p.Clip(Rect{0, 0, 12, 10});
            p.Fill(Rect{-3, -3, 8, 8}, Rgb{0xFF0000});
            p.Line(Point{-4, 9}, Point{20, 0}, Rgb{0x00FFFF}, 2);
            {
                PainterScope inner(p);
                p.Translate(4, 4);
                p.Clip(Rect{-20, 0, 40, 3});
                p.Fill(Rect{-10, -10, 50, 50}, Rgb{0x00FF00});
                Point corners[3] = {{-6, -2}, {6, 4}, {-6, 6}};
                p.Polygon(corners, 3, Rgb{0xFF00FF});
            }
            p.Fill(Rect{8, 6, 10, 10}, Rgb{0x0000FF}); // within the outer clip again
            p.Line(Point{0, 0}, Point{14, 12}, Rgb{0x800000}, 2);
            p.Clip(Rect{2, 1, 7, 20}); // narrower after cairo has drawn at this level
            p.Line(Point{0, 9}, Point{14, 3}, Rgb{0x008000}, 3);
            p.Fill(Rect{0, 8, 20, 1}, Rgb{0x000080});
        }
        p.Line(Point{30, 2}, Point{38, 12}, Rgb{0x808000}, 2); // unclipped and unmoved again
        p.Fill(Rect{36, 26, 10, 10}, Rgb{0xFFFF00});           // over the edge
    };
    auto render = [&](bool preClipped) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth + 1, kHeight);
        cairo_t* cr = cairo_create(surface);
        if (preClipped) {
            cairo_rectangle(cr, 0, 0, kWidth, kHeight);
            cairo_clip(cr);
        }
        {
            Painter p(cr);
            draw(p);
        }
        cairo_destroy(cr);
        return surface;
    };
    cairo_surface_t* direct = render(false);
    cairo_surface_t* throughCairo = render(true);
    EXPECT_EQ(zorvtest::PixelAt(direct, 14, 5), (Rgb{0xFF0000}));
    EXPECT_EQ(zorvtest::PixelAt(direct, 34, 7), (Rgb{0x808000}));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(zorvtest::PixelAt(direct, x, y), zorvtest::PixelAt(throughCairo, x, y))
                << x << "," << y;
    cairo_surface_destroy(direct);
    cairo_surface_destroy(throughCairo);
}

// A canvas rectangle: the pen's width of outline inside the bounds and the brush within, either one
// left out when clear; a pen wider than half the rectangle covers all of it.
TEST(CairoCanvas, RectangleFramesItsFillWithThePenWidth) {
    struct Case {
        int penWidth;
        bool pen, brush;
        Rect r;
    } cases[] = {
        {1, true, true, {2, 3, 15, 6}},  {3, true, true, {1, 1, 14, 10}}, {1, false, true, {2, 3, 15, 6}},
        {2, true, false, {2, 2, 12, 8}}, {3, true, true, {4, 2, 5, 12}},
    };
    const Rgb penColour = ResolveColor(vcl::clRed), brushColour = ResolveColor(vcl::clLime);
    for (const Case& c : cases) {
        TestCanvas canvas(20, 16);
        CairoCanvas cairoCanvas(canvas.painter());
        vcl::TCanvas& cc = cairoCanvas;
        cc.Pen()->SetColor(vcl::clRed);
        cc.Pen()->SetWidth(c.penWidth);
        cc.Pen()->SetStyle(c.pen ? vcl::psSolid : vcl::psClear);
        cc.Brush()->SetColor(vcl::clLime);
        cc.Brush()->SetStyle(c.brush ? vcl::bsSolid : vcl::bsClear);
        cc.Rectangle(c.r.x, c.r.y, c.r.right(), c.r.bottom());
        const Rect inside = c.r.Inflate(c.pen ? -c.penWidth : 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x) {
                Rgb expected = !c.r.Contains(Point{x, y})      ? TestCanvas::kBackground
                               : !inside.Contains(Point{x, y}) ? penColour
                               : c.brush                       ? brushColour
                                                               : TestCanvas::kBackground;
                ASSERT_EQ(canvas.At(x, y), expected)
                    << c.penWidth << c.pen << c.brush << " at " << x << "," << y;
            }
    }
}

TEST(Palette, ResolvesSystemAndPlainColourValues) {
    struct Case {
        std::int32_t value;
        std::uint32_t rgb;
    } cases[] = {
        {SystemColorValue(SysColor::BtnFace), 0xC0C0C0},
        {SystemColorValue(SysColor::BtnShadow), 0x808080},
        {SystemColorValue(SysColor::BtnHighlight), 0xFFFFFF},
        {SystemColorValue(SysColor::DkShadow3D), 0x000000},
        {SystemColorValue(SysColor::Light3D), 0xDFDFDF},
        {SystemColorValue(SysColor::ActiveCaption), 0x000080},
        {0x000000FF, 0xFF0000},
        {0x0080FF00, 0x00FF80},
        {0x00102030, 0x302010},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveColor(c.value).value, c.rgb) << std::hex << c.value;
}

TEST(SymbolFont, MapsCodesToTheCharactersTheyShow) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"\xEB", "\u23A3"},     // a lone byte stands for its code
        {"\xC3\xAB", "\u23A3"}, // the same code written as UTF-8
        {"\xFB", "\u23A6"},           {"ab", "\u03B1\u03B2"}, {"0 9", "0 9"},
        {"\xA5\xB1", "\u221E\u00B1"}, {"\u20AC", "\u20AC"}, // above the code range: kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolTextToUtf8(c.text), c.shown) << c.text;
}

TEST(Damage, MergesTouchingRectanglesAndKeepsApartOnes) {
    Damage d;
    d.Add(Rect{0, 0, 10, 10});
    d.Add(Rect{5, 0, 10, 10});  // their union repaints nothing more: one rectangle
    d.Add(Rect{20, 0, 10, 10}); // the next LED column, a gap apart: painted on its own
    d.Add(Rect{100, 100, 4, 4});
    d.Add(Rect{1, 1, 2, 2}); // inside the first: nothing new
    d.Add(Rect{});
    std::vector<Rect> rects;
    d.TakeInto(rects);
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 15, 10}, {20, 0, 10, 10}, {100, 100, 4, 4}}));
    EXPECT_TRUE(d.empty());
}

TEST(Damage, CollapsesManyRectanglesIntoTheirBounds) {
    Damage d;
    for (int i = 0; i < 100; ++i)
        d.Add(Rect{i * 10, 0, 2, 2});
    std::vector<Rect> rects;
    d.TakeInto(rects);
    ASSERT_LE(rects.size(), 64u);
    Rect all;
    for (const Rect& r : rects)
        all = all.Union(r);
    EXPECT_EQ(all, (Rect{0, 0, 992, 2}));
}

// A tick of many meters: in each column (30 px apart) a few neighbouring LEDs change, at heights that
// differ from column to column. What gets repainted stays near the LEDs' own area, also past the
// bound on the number of rectangles, instead of their bounding box.
TEST(Damage, RepaintsChangedLedsNotTheAreaAroundThem) {
    for (int columns : {32, 80}) {
        Damage d;
        std::int64_t leds = 0;
        for (int column = 0; column < columns; ++column)
            for (int led = column % 5; led < column % 5 + 4; ++led) {
                d.Add(Rect{column * 30, 300 - led * 5, 13, 6}); // LEDs overlap their neighbour by a row
                leds += 13 * 6;
            }
        std::vector<Rect> rects;
        d.TakeInto(rects);
        EXPECT_LE(rects.size(), 64u);
        std::int64_t painted = 0;
        Rect all;
        for (const Rect& r : rects) {
            painted += std::int64_t(r.w) * r.h;
            all = all.Union(r);
        }
        EXPECT_LE(painted, 2 * leds) << columns << " columns";
        EXPECT_LT(painted * 2, std::int64_t(all.w) * all.h) << columns << " columns";
    }
}

TEST(Text, AcceleratorMarksAreNotDrawnAndUnderlineTheirCharacter) {
    Typeface font{"Arial", -11, false, false, false, false};
    EXPECT_EQ(MeasureText(font, "&Monitoring", kAccelerators | kSingleLine).w, TextWidth(font, "Monitoring"));
    EXPECT_EQ(MeasureText(font, "A&&B", kAccelerators | kSingleLine).w, TextWidth(font, "A&B"));

    TestCanvas canvas(120, 20);
    DrawText(canvas.painter(), font, colors::kText, Rect{0, 0, 120, 20}, "&M", kAccelerators);
    int underline = Ascent(font) + 1;
    EXPECT_EQ(canvas.At(2, underline), colors::kText);
}

TEST(Text, WrapsWordsToTheWidthAndBreaksLines) {
    Typeface font = SystemFont();
    int line = LineHeight(font);
    EXPECT_EQ(MeasureText(font, "one\r\ntwo\nthree", 0).h, 3 * line);
    int word = TextWidth(font, "word");
    TextSize wrapped = MeasureText(font, "word word word", kWordWrap, word + 2);
    EXPECT_EQ(wrapped.h, 3 * line);
    EXPECT_EQ(wrapped.w, word);
}

TEST(Fonts, FontHeightsFollowThePlatformsMeaning) {
    // Negative: the character height in pixels; bigger fonts give taller lines.
    Typeface small{"Arial", -11, false, false, false, false};
    Typeface big{"Arial", -24, true, true, false, false};
    EXPECT_GE(LineHeight(small), 11);
    EXPECT_LT(LineHeight(small), 16);
    EXPECT_GE(LineHeight(big), 24);
    // Positive: the cell height, ascent plus descent.
    Typeface cell{"Arial", 16, false, false, false, false};
    EXPECT_NEAR(LineHeight(cell), 16, 1);
}

} // namespace
