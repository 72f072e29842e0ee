/*
 * Compares what a client is told about a running form with the form object itself. Requests go out
 * as JSON inside WithClient, and the answers are kept in variables outside it and checked once it
 * returns. The windows command is checked for names, states and places, the click command for its
 * effect on the control, and the screenshot command for the pixels of the drawn controls. Places
 * are worked out from the live controls, so they hold wherever the frame puts the client area.
 */
#include <set>

#include "platform/desktop/paint/window_frame.h"
#include "platform/vcl/label.h"
#include "tests/desktop/pixels.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/desktop/showcase_form.h"
#include "tests/support/running_program.h"

using namespace desktop;
using nlohmann::json;

namespace {

class FormTest : public zorvtest::ScreenFixture {
protected:
    // The control of that name in a windows tree.
    static const json* Find(const json& controls, const std::string& name) {
        // The result is null when there is no control of that name, so callers check it before
        // reading fields.
        return zorvtest::RunningProgram::FindControl(controls, name);
    }
    // The order x, y, width, height, in screen coordinates, is that of the "rect" field in the
    // tree.
    static json RectOf(const zorvtest::ShowcaseForm& f, const vcl::TControl& c) {
        Point p = f.ScreenPointOf(c);
        return json::array({p.x, p.y, c.Width(), c.Height()});
    }

    zorvtest::ShowcaseForm showcase;
};

TEST_F(FormTest, TheWindowsTreeShowsTheFormsControlsWithTheirStates) {
    json answer;
    WithClient([&] { answer = Ask({{"cmd", "windows"}}); });
    // Points into the answer, so the answer must stay alive and unchanged while it is used. It
    // stays null if no window has the name, and the check below then prints the whole answer.
    const json* form = nullptr;
    for (const auto& w : answer["windows"])
        if (w["name"] == "frmShowcase")
            form = &w;
    ASSERT_NE(form, nullptr) << answer;
    EXPECT_EQ((*form)["caption"], "Showcase");
    EXPECT_EQ((*form)["rect"], json::array({60, 40, 400, 320}));
    EXPECT_EQ((*form)["modal"], false);
    const json& controls = (*form)["controls"];

    const json* routing = Find(controls, "chkRouting");
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ((*routing)["class"], "TCheckBox");
    EXPECT_EQ((*routing)["caption"], " &Monitoring");
    EXPECT_EQ((*routing)["checked"], true);
    EXPECT_EQ((*routing)["enabled"], true);
    EXPECT_EQ((*routing)["rect"], RectOf(showcase, *showcase.chkRouting));
    const json* top = Find(controls, "pnTop");
    ASSERT_NE(top, nullptr);
    // A container's controls are nested under its own "children" entry.
    EXPECT_EQ(top->at("children").size(), 3u);

    struct Expect {
        const char* name;
        const char* field;
        // Kept as JSON so that one table can hold flags, numbers, texts and lists. The item index
        // counts from zero: 1 goes with the second rate, "48000 Hz".
        json value;
    } expectations[] = {
        {"chkOff", "enabled", false},
        {"chkOff", "checked", false},
        {"sbMute", "down", true},
        {"sbFlat", "down", false},
        {"btnAnaMon", "checked", true},
        {"btnDigMon", "checked", false},
        {"tckGsif", "position", 3},
        {"tckGsif", "max", 10},
        {"barProgress", "position", 40},
        {"boxRate", "itemIndex", 1},
        {"boxRate", "items", json::array({"44100 Hz", "48000 Hz"})},
        {"boxRate", "text", "48000 Hz"},
        {"pgMain", "activePage", "tabClock"},
        {"btnOk", "class", "TButton"},
        {"lbTitle", "caption", "Zorv 7"},
    };
    for (const auto& e : expectations) {
        const json* control = Find(controls, e.name);
        ASSERT_NE(control, nullptr) << e.name;
        // A missing field reads as JSON null, so it fails the comparison with the control's name
        // in the message and does not throw.
        EXPECT_EQ(control->value(e.field, json()), e.value) << e.name << "." << e.field;
    }
}

TEST_F(FormTest, ACheckBoxClickedThroughTheSocketRaisesItsOnClickOnce) {
    json answer, after;
    WithClient([&] {
        answer = Ask({{"cmd", "click"}, {"window", "frmShowcase"}, {"control", "chkRouting"}});
        Ask({{"cmd", "idle"}});
        // Asked for last, as it has to show the state after the click. The box starts out checked,
        // so one click clears it; a second toggle would set it again.
        after = Ask({{"cmd", "windows"}});
    });
    EXPECT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(showcase.routingClicks, 1);
    EXPECT_FALSE(showcase.chkRouting->Checked());
    const json* routing = nullptr;
    for (const auto& w : after["windows"])
        if (w["name"] == "frmShowcase")
            routing = Find(w["controls"], "chkRouting");
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ((*routing)["checked"], false);
    EXPECT_EQ((*routing)["focused"], true);
}

TEST_F(FormTest, AScreenshotShowsTheClassicColoursOfTheControls) {
    std::string path = (machine_.root() / "form.png").string();
    WithClient([&] { EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"], true); });
    zorvtest::PngImage png(path);
    ASSERT_TRUE(png.ok());
    auto at = [&](const vcl::TControl& c, int dx, int dy) {
        // The screenshot is addressed in screen coordinates, so the offset within the control is
        // converted first.
        Point p = showcase.ScreenPointOf(c, dx, dy);
        return png.At(p.x, p.y);
    };
    // The panel: raised outer bevel (highlight, shadow), lowered inner one (shadow, highlight).
    EXPECT_EQ(at(*showcase.pnTop, 0, 20), colors::kBtnHighlight);
    EXPECT_EQ(at(*showcase.pnTop, 1, 20), colors::kBtnShadow);
    // On the right side the outer bevel is column 379 and the inner one column 378, with the
    // colours the other way round from the left side.
    EXPECT_EQ(at(*showcase.pnTop, 379, 20), colors::kBtnShadow);
    EXPECT_EQ(at(*showcase.pnTop, 378, 20), colors::kBtnHighlight);
    EXPECT_EQ(at(*showcase.pnTop, 20, 2), colors::kBtnFace);
    // The default button: a black frame, then the raised edge.
    EXPECT_EQ(at(*showcase.btnOk, 0, 12), colors::kDkShadow);
    EXPECT_EQ(at(*showcase.btnOk, 1, 12), colors::kBtnHighlight);
    EXPECT_EQ(at(*showcase.btnOk, 74, 12), colors::kDkShadow);
    // Column 74 is the black frame again. The raised edge inside it is two columns deep on this
    // side, dark shadow at 73 and shadow at 72.
    EXPECT_EQ(at(*showcase.btnOk, 73, 12), colors::kDkShadow);
    EXPECT_EQ(at(*showcase.btnOk, 72, 12), colors::kBtnShadow);
    // Check boxes: a sunken 13-pixel box, white inside when enabled, face when not; the tick.
    int box = (17 - 13) / 2;
    EXPECT_EQ(at(*showcase.chkRouting, 0, box + 6), colors::kBtnShadow);
    EXPECT_EQ(at(*showcase.chkRouting, 1, box + 6), colors::kDkShadow);
    EXPECT_EQ(at(*showcase.chkRouting, 12, box + 6), colors::kBtnHighlight);
    EXPECT_EQ(at(*showcase.chkRouting, 2, box + 2), colors::kWindow);
    EXPECT_EQ(at(*showcase.chkRouting, 5, box + 7), colors::kText);
    EXPECT_EQ(at(*showcase.chkOff, 2, box + 2), colors::kBtnFace);
    // The latched speed button is sunken; the progress bar fills with the highlight colour.
    EXPECT_EQ(at(*showcase.sbMute, 0, 8), colors::kBtnShadow);
    EXPECT_EQ(at(*showcase.barProgress, 3, 8), colors::kHighlight);
    EXPECT_EQ(at(*showcase.barProgress, 90, 8), colors::kBtnFace);
    // The combo box: a sunken field with its drop button at the right.
    EXPECT_EQ(at(*showcase.boxRate, 0, 10), colors::kBtnShadow);
    // The control is 120 wide: less an edge of 2 and a button of 16, column 102 is the button's
    // first, its lit left edge.
    EXPECT_EQ(at(*showcase.boxRate, 120 - 2 - 16, 10), colors::kBtnHighlight);
}

TEST_F(FormTest, ADisabledTrackBarShowsADitheredThumbAndGreyTicks) {
    // Colours of the thumb's face and of the tick row below it, in one screenshot.
    auto look = [&](const std::string& name) {
        std::string path = (machine_.root() / name).string();
        WithClient([&] { EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"], true); });
        zorvtest::PngImage png(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(png.ok());
        vcl::TRect thumb = showcase.tckGsif->ThumbRect();
        std::set<std::uint32_t> face, ticks;
        // Two neighbouring pixels of one row are enough: in a dither they differ, and the set
        // holds both colours whichever comes first.
        for (int dx = 3; dx < 5; ++dx) {
            Point p = showcase.ScreenPointOf(*showcase.tckGsif, thumb.Left + dx, thumb.Top + 4);
            face.insert(png.At(p.x, p.y).value);
        }
        // This strip takes in the background between the ticks too, so the checks below ask
        // whether a colour occurs in it and do not compare the whole set.
        for (int x = 0; x < showcase.tckGsif->Width(); ++x)
            for (int dy = 2; dy < 6; ++dy) {
                Point p = showcase.ScreenPointOf(*showcase.tckGsif, x, thumb.Bottom + dy);
                ticks.insert(png.At(p.x, p.y).value);
            }
        return std::pair{face, ticks};
    };
    auto [enabledFace, enabledTicks] = look("enabled.png");
    EXPECT_EQ(enabledFace, (std::set<std::uint32_t>{colors::kBtnFace.value}));
    EXPECT_TRUE(enabledTicks.count(colors::kText.value));

    showcase.tckGsif->SetEnabled(false);
    auto [disabledFace, disabledTicks] = look("disabled.png");
    EXPECT_EQ(disabledFace, (std::set<std::uint32_t>{colors::kBtnFace.value, colors::kBtnHighlight.value}));
    EXPECT_TRUE(disabledTicks.count(colors::kBtnShadow.value));
    EXPECT_FALSE(disabledTicks.count(colors::kText.value));
}

} // namespace
