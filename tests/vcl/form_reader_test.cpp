/*
 * Reads form descriptions into live forms and checks the result, from property values to event
 * handlers and error messages. TfrmSample loads a description built into the tests, while
 * TfrmBroken loads whatever text a test registers under its name. Both publish their handlers, and
 * TfrmSample its fields, before calling LoadForm, since the reader connects names in the text to
 * these members. A failed load must leave nothing behind: no handler has run and no form remains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_resources.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/timer.h"
#include "tests/vcl/input.h"
#include "tests/vcl/test_gauge.h"

using namespace vcl;
using vcltest::TTestGauge;

namespace {

// The form of tests/vcl/forms/sample.form.
class TfrmSample : public TForm {
    VCL_CLASS(TfrmSample, TForm)

    explicit TfrmSample(TComponent* owner) : TForm(owner) {
        PublishHandler("FormCreate", &TfrmSample::FormCreate);
        PublishHandler("chkLinkClick", &TfrmSample::chkLinkClick);
        PublishHandler("GaugeLevel", &TfrmSample::GaugeLevel);
        PublishHandler("PollTimer", &TfrmSample::PollTimer);
        PublishField("pnTop", &TfrmSample::pnTop);
        PublishField("chkLink", &TfrmSample::chkLink);
        PublishField("gauge", &TfrmSample::gauge);
        // Comes last, after the names are published. The null initializers of the fields have
        // already run by now, so they do not wipe out the pointers stored by the reader.
        LoadForm();
    }

    TPanel* pnTop = nullptr;
    TCheckBox* chkLink = nullptr;
    TTestGauge* gauge = nullptr;
    std::vector<std::string> log;

    // The entry differs if a field is still null, which shows whether the fields were filled
    // before OnCreate ran.
    void FormCreate(TObject*) { log.push_back(chkLink && gauge && pnTop ? "create, fields set" : "create"); }
    void chkLinkClick(TObject*) { log.push_back("chkLinkClick"); }
    void GaugeLevel(TObject*) { log.push_back("GaugeLevel"); }
    void PollTimer(TObject*) { log.push_back("PollTimer"); }
};

VCL_PUBLISH(TfrmSample) {}

// A form whose description each test supplies.
class TfrmBroken : public TForm {
    VCL_CLASS(TfrmBroken, TForm)

    explicit TfrmBroken(TComponent* owner) : TForm(owner) {
        PublishHandler("FormCreate", &TfrmBroken::FormCreate);
        PublishHandler("chkClick", &TfrmBroken::chkClick);
        LoadForm();
    }

    // Static, because a form whose constructor throws is gone before the test could read a member
    // of it.
    static inline int handlerCalls = 0;
    void FormCreate(TObject*) { ++handlerCalls; }
    void chkClick(TObject*) { ++handlerCalls; }
};

VCL_PUBLISH(TfrmBroken) {}

class FormReader : public ::testing::Test {
protected:
    // The reader creates components by class name, so a class made for the tests has to be
    // registered before a description can mention it.
    FormReader() { RegisterClasses<TTestGauge>(); }

    TApplication application;
};

// Gives null when the form has no component of that name, because the checked cast lets null
// through. A component of another class raises instead.
template <class T> T* Child(TComponent& form, const char* name) {
    return As<T>(form.FindComponent(name));
}

} // namespace

// The other tests of the sample depend on this resource, so a build that lacks it shows up here by
// name. The lookup ignores case.
TEST_F(FormReader, TheSampleIsBuiltIntoTheTests) {
    const TFormResource* resource = FindFormResource("tfrmsample");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->fileName, "tests/vcl/forms/sample.form");
}

TEST_F(FormReader, ReadsTheFormItsNestedPanelsAndTheirControls) {
    auto* form = new TfrmSample(&application);
    EXPECT_EQ(form->Name(), "frmSample");
    EXPECT_EQ(form->Caption(), "Gr\xC3\xBCn und Blau");
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    // A single border: a fixed frame of 3 around, a caption of 19.
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    // The description gives the client size and the outer size follows from it: 300 + 3 + 3 = 306
    // wide and 200 + 3 + 3 + 19 = 225 high.
    EXPECT_EQ(form->Width(), 306);
    EXPECT_EQ(form->Height(), 225);

    auto* pnMain = Child<TPanel>(*form, "pnMain");
    // The order of the controls and the tab order are separate: pnTop is the first control but
    // second in the tab order.
    EXPECT_EQ(form->Controls(0), form->pnTop);
    EXPECT_EQ(form->Controls(1), pnMain);
    EXPECT_EQ(pnMain->TabOrder(), 0);
    EXPECT_EQ(form->pnTop->TabOrder(), 1);
    // The panel begins at 50 and is 150 high, so it ends exactly at the client height of 200.
    EXPECT_EQ(pnMain->BoundsRect(), Bounds(0, 50, 300, 150));

    auto* lbName = Child<TLabel>(*form, "lbName");
    EXPECT_EQ(form->pnTop->Controls(0), lbName) << "non-windowed children first";
    EXPECT_EQ(form->pnTop->Controls(1), form->chkLink);
    EXPECT_EQ(lbName->Font()->Name(), "Arial");
    EXPECT_EQ(lbName->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(lbName->Font()->Color(), clNavy);
    EXPECT_EQ(form->chkLink->Font()->Name(), "MS Sans Serif") << "the font of the parent";
    EXPECT_TRUE(form->chkLink->Checked());

    auto* cbItems = Child<TComboBox>(*form, "cbItems");
    EXPECT_EQ(cbItems->Items()->Count(), 2);
    EXPECT_EQ(cbItems->Text(), "two");
    // A timer is a component without a place on the form, yet it is found by name like the
    // controls.
    EXPECT_FALSE(Child<TTimer>(*form, "tmPoll")->Running());
}

TEST_F(FormReader, CustomPropertiesReferencesAndLoaded) {
    auto* form = new TfrmSample(&application);
    TTestGauge* gauge = form->gauge;
    EXPECT_EQ(gauge->Level(), 42);
    // Colours hold red in the lowest byte, so this value is pure red.
    EXPECT_EQ(gauge->PeakColor(), TColor(0x0000FF));
    EXPECT_EQ(gauge->Mode(), vcltest::gmPeak);
    EXPECT_EQ(gauge->Flags(), (vcltest::TGaugeFlags{vcltest::gfHold, vcltest::gfLog}));
    EXPECT_EQ(gauge->Legend(), "Pegel \xE2\x80\x93 dB");
    auto* later = Child<TCheckBox>(*form, "chkLater");
    EXPECT_EQ(gauge->Buddy(), later) << "a reference to a component described further down";
    // The gauge noted its buddy at the moment it was told that loading had finished. References
    // must therefore be resolved before that notice, not just by the end of the load.
    EXPECT_EQ(gauge->buddyWhenLoaded, later);
    EXPECT_EQ(gauge->loadedCalls, 1);
    // The handlers ran only once everything was read: no OnLevel, no OnClick while loading.
    EXPECT_EQ(form->log, (std::vector<std::string>{"create, fields set"}));
}

TEST_F(FormReader, EventsCallTheFormsHandlers) {
    auto* form = new TfrmSample(&application);
    // The event remembers the name under which its handler was published.
    EXPECT_EQ(form->chkLink->OnClick().Name(), "chkLinkClick");
    form->Show();
    vcltest::Click(*form->chkLink);
    // The level was loaded as 42, so 3 is a change and raises the event that stayed silent during
    // loading.
    form->gauge->SetLevel(3);
    EXPECT_EQ(form->log, (std::vector<std::string>{"create, fields set", "chkLinkClick", "GaugeLevel"}));
    // The description had the box checked, so one click clears it.
    EXPECT_FALSE(form->chkLink->Checked());
}

TEST_F(FormReader, BadDescriptionsNameFileLineAndWhatIsWrongBeforeAnyHandlerRuns) {
    // A check box whose OnClick is bound before Checked: had anything been applied, its handler would
    // have run before the error further down.
    const std::string head = "object frmBroken: TfrmBroken\n"
                             "  Caption = 'broken'\n"
                             "  OnCreate = FormCreate\n"
                             "  object chk: TCheckBox\n"
                             "    OnClick = chkClick\n"
                             "    Checked = True\n"
                             "  end\n"
                             "  object pnLast: TPanel\n";
    const std::string tail = "\n  end\nend\n";
    // One faulty line, a piece of text the message has to contain, and whether the fault lies in
    // the syntax or in the meaning of the description.
    struct Case {
        const char* what;
        const char* line9;
        const char* named;
        bool syntax;
    };
    // The last two cases can only be judged once the components are known, yet they too must be
    // reported with the line where the reference stands.
    const Case cases[] = {
        {"syntax error", "    Left = = 3", "'='", true},
        {"unterminated string", "    Caption = 'abc", "unterminated", true},
        {"unknown class", "    object pnX: TPanl end", "TPanl", false},
        {"unknown property", "    Captoin = 'x'", "Captoin", false},
        {"unknown handler", "    OnClick = FormClik", "FormClik", false},
        {"handler of another kind", "    OnMouseDown = chkClick", "chkClick", false},
        {"wrong value type", "    Left = 'ten'", "Left", false},
        {"unknown enumeration value", "    Align = alMiddle", "Align", false},
        {"unknown component", "    object g: TTestGauge Buddy = chkMissing end", "chkMissing", false},
        {"reference of the wrong class", "    object g: TTestGauge Buddy = pnLast end", "pnLast", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterFormResource("TfrmBroken", "tests/broken.form", head + c.line9 + tail);
        TfrmBroken::handlerCalls = 0;
        int forms = Screen->FormCount();
        try {
            // The result is not kept, because the constructor is expected to throw. The language
            // then destroys the parts already built and releases the memory.
            new TfrmBroken(&application);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // Syntax faults must raise EParserError and the others must not, so the check fails in
            // either direction.
            EXPECT_EQ(c.syntax, dynamic_cast<const EParserError*>(&e) != nullptr) << e.Message();
            EXPECT_NE(e.Message().find("tests/broken.form, line 9"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.named), std::string::npos) << e.Message();
        }
        EXPECT_EQ(TfrmBroken::handlerCalls, 0);
        // The half-built form must have left the list of the screen as well as its owner, or both
        // would hold a pointer to a destroyed object.
        EXPECT_EQ(Screen->FormCount(), forms);
        EXPECT_EQ(application.ComponentCount(), 0);
    }
}

TEST_F(FormReader, FieldsWithoutTheirComponentAreAnError) {
    class TfrmMissingField : public TForm {
    public:
        // Publishes a field but does not load, so construction succeeds and the error can come
        // only from Read.
        explicit TfrmMissingField(TComponent* owner) : TForm(owner) {
            PublishField("chkGone", &TfrmMissingField::chkGone);
            PublishHandler("FormCreate", &TfrmMissingField::FormCreate);
            PublishHandler("chkClick", &TfrmMissingField::FormCreate);
        }
        // Runs the reader directly on the text held by the form, without a registered resource.
        // The file name serves for messages.
        void Read() { TFormReader(*this, "tests/fields.form").Read(text); }
        void FormCreate(TObject*) {}
        TCheckBox* chkGone = nullptr;
        // Describes chk but no chkGone, so the published field has no component to point to. The
        // reader must raise an error that names the field instead of leaving it null.
        std::string text = "object f: TForm\n  object chk: TCheckBox\n  end\nend\n";
    };
    auto* form = new TfrmMissingField(&application);
    try {
        form->Read();
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("chkGone"), std::string::npos) << e.Message();
    }
}
