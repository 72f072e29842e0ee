/*
 * Builds a form full of controls at fixed coordinates and shows it once it is complete. Make does
 * the shared setup, and the constructor then gives each control the state a test looks for.
 * Pointers are kept only for the controls that tests reach directly; the others are found by name
 * or place.
 */
#include "tests/desktop/showcase_form.h"

#include "platform/vcl/bevel.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/label.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/shape.h"
#include "platform/vcl/tab_sheet.h"

namespace zorvtest {

namespace {

// The form is passed as owner whatever the parent is; the parent sets where the control sits, so x
// and y count from the parent's corner.
template <class T>
T* Make(vcl::TForm* form, vcl::TWinControl* parent, const char* name, int x, int y, int w, int h) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(x, y, w, h);
    return control;
}

} // namespace

// The form gets the application as its owner, and nothing in this class deletes it directly.
ShowcaseForm::ShowcaseForm()
    : application_(std::make_unique<vcl::TApplication>()), form_(new vcl::TForm(application_.get())) {
    using namespace vcl;
    form_->SetName("frmShowcase");
    form_->SetCaption("Showcase");
    form_->SetBounds(60, 40, 400, 320);

    pnTop = Make<TPanel>(form_, form_, "pnTop", 0, 0, 380, 40);
    pnTop->SetCaption("");
    // Raised outside and lowered inside gives the left edge a highlight pixel at offset 0 and a
    // shadow pixel at offset 1, which the window test reads.
    pnTop->SetBevelOuter(bvRaised);
    pnTop->SetBevelInner(bvLowered);
    Make<TLabel>(form_, pnTop, "lbTitle", 8, 12, 60, 16)->SetCaption("Zorv 7");
    chkRouting = Make<TCheckBox>(form_, pnTop, "chkRouting", 150, 12, 100, 17);
    chkRouting->SetCaption(" &Monitoring");
    // Checked is set before the handler is attached, so this change cannot be counted and
    // routingClicks starts at 0.
    chkRouting->SetChecked(true);
    // The handler captures this, so it relies on the object staying at its address.
    chkRouting->SetOnClick(TNotifyEvent([this](TObject*) { ++routingClicks; }));
    chkOff = Make<TCheckBox>(form_, pnTop, "chkOff", 260, 12, 100, 17);
    chkOff->SetCaption("aus");
    chkOff->SetEnabled(false);

    btnOk = Make<TButton>(form_, form_, "btnOk", 8, 48, 75, 25);
    btnOk->SetCaption("OK");
    btnOk->SetDefault(true);
    auto* radio = Make<TRadioButton>(form_, form_, "btnAnaMon", 100, 48, 90, 17);
    radio->SetCaption("Analog");
    radio->SetChecked(true);
    Make<TRadioButton>(form_, form_, "btnDigMon", 100, 66, 90, 17)->SetCaption("Digital");
    sbMute = Make<TSpeedButton>(form_, form_, "sbMute", 200, 48, 20, 16);
    sbMute->SetCaption("M");
    // A speed button stays down only with a nonzero group, so the group comes before SetDown;
    // AllowAllUp lets the lone button be released again.
    sbMute->SetGroupIndex(1);
    sbMute->SetAllowAllUp(true);
    sbMute->SetDown(true);
    auto* flat = Make<TSpeedButton>(form_, form_, "sbFlat", 230, 48, 20, 16);
    flat->SetCaption("F");
    flat->SetFlat(true);

    Make<TGroupBox>(form_, form_, "grpInput", 8, 90, 150, 60)->SetCaption(" Monitor: ");
    auto* bevel = Make<TBevel>(form_, form_, "bvLine", 170, 90, 100, 9);
    bevel->SetShape(bsBottomLine);
    auto* led = Make<TShape>(form_, form_, "shpLed", 280, 90, 16, 6);
    led->Brush()->SetColor(clLime);

    tckGsif = Make<TTrackBar>(form_, form_, "tckGsif", 8, 160, 150, 34);
    tckGsif->SetMax(10);
    tckGsif->SetPosition(3);
    auto* pages = Make<TPageControl>(form_, form_, "pgMain", 170, 110, 200, 80);
    for (const char* caption : {"Synchronisation", "GSIF"}) {
        auto* sheet = new TTabSheet(form_);
        // The first letter picks the name: "Synchronisation" becomes tabClock, "GSIF" becomes
        // tabGsif.
        sheet->SetName(caption[0] == 'S' ? "tabClock" : "tabGsif");
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
    }
    pages->SetActivePageIndex(0);

    boxRate = Make<TComboBox>(form_, form_, "boxRate", 8, 205, 120, 21);
    boxRate->SetStyle(csDropDownList);
    boxRate->Items()->Add("44100 Hz");
    boxRate->Items()->Add("48000 Hz");
    // Index 1 selects "48000 Hz", so both items must be added first.
    boxRate->SetItemIndex(1);
    barProgress = Make<TProgressBar>(form_, form_, "barProgress", 140, 205, 100, 16);
    barProgress->SetPosition(40);
    auto* scroll = Make<TScrollBox>(form_, form_, "ScrollBox", 250, 205, 120, 60);
    // 300 pixels wide in a box of 120, so the content runs past the right edge, while its height
    // of 20 fits within 60.
    Make<TPanel>(form_, scroll, "pnWide", 0, 0, 300, 20)->SetCaption("wide");

    form_->Show();
}

ShowcaseForm::~ShowcaseForm() = default;

// The offset counts from the control's corner: (6, 8) on chkRouting falls inside its 100 by 17
// area.
desktop::Point ShowcaseForm::ScreenPointOf(const vcl::TControl& control, int dx, int dy) const {
    vcl::TRect r = control.ScreenBounds();
    return desktop::Point{r.Left + dx, r.Top + dy};
}

} // namespace zorvtest
