/*
 * Exercises the application object: how it creates forms, which one it takes as main form, how it
 * ends, and what it does with exceptions that escape event handlers. Most tests go through a
 * fixture whose application owns the forms made with CreateForm, so these forms go when the
 * fixture does. State outside the fixture, namely the log of TfrmLife, the message box history and
 * the queued box answers, is shared by the tests and has to be reset before it is read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/form_resources.h"
#include "platform/vcl/screen.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"
#include "tests/vcl/input.h"
#include "tests/vcl/life_form.h"

using namespace vcl;
using vcltest::TfrmLife;

namespace {

class Applications : public ::testing::Test {
protected:
    // The log is static and the box history is global, so both would otherwise carry entries over
    // from an earlier test. The title set here is the caption expected on error boxes further
    // down.
    Applications() {
        TfrmLife::log.clear();
        win::ClearMessageBoxHistory();
        application.SetTitle("Zorv 7 Manager");
    }

    TApplication application;
};

// A form whose OnCreate looks at the global reference that CreateForm fills.
class TfrmReferenced;
// Declared ahead of the class body because FormCreate compares it with this. It is passed to
// CreateForm by reference, so the form can see it change while it is still being created.
TfrmReferenced* frmReferenced = nullptr;

class TfrmReferenced : public TForm {
    VCL_CLASS(TfrmReferenced, TForm)

    explicit TfrmReferenced(TComponent* owner) : TForm(owner) {
        // The handler has to be published before LoadForm, which looks up the name given by
        // "OnCreate = FormCreate" in the description.
        PublishHandler("FormCreate", &TfrmReferenced::FormCreate);
        LoadForm();
    }

    bool referenceSeenInCreate = false;

private:
    // True only if CreateForm stored the pointer before the event ran. Had it assigned the result
    // after construction and OnCreate, the reference would still be null here.
    void FormCreate(TObject*) { referenceSeenInCreate = frmReferenced == this; }
};

VCL_PUBLISH(TfrmReferenced) {}

} // namespace

TEST_F(Applications, CreateFormFillsTheReferenceBeforeOnCreateRuns) {
    // The constructor loads the description, so it must be registered before CreateForm is called.
    RegisterFormResource("TfrmReferenced", "tests/referenced.form",
                         "object frmReferenced: TfrmReferenced\n  OnCreate = FormCreate\nend\n");
    application.CreateForm(frmReferenced);
    ASSERT_NE(frmReferenced, nullptr);
    EXPECT_TRUE(frmReferenced->referenceSeenInCreate);
    EXPECT_EQ(application.MainForm(), frmReferenced);
    EXPECT_EQ(frmReferenced->Owner(), &application);
}

TEST_F(Applications, TheFirstFormCreatedIsTheMainForm) {
    TfrmLife *first = nullptr, *second = nullptr;
    application.CreateForm(first);
    application.CreateForm(second);
    EXPECT_EQ(application.MainForm(), first);
    // The form has a window although nothing has called Show.
    EXPECT_TRUE(win::IsWindow(first->Handle()));
}

TEST_F(Applications, ClosingTheMainFormEndsTheApplication) {
    TfrmLife* main = nullptr;
    application.CreateForm(main);
    // Run does not return until the application ends, so the call to Close is queued beforehand
    // and carried out by the message loop. Capturing main by reference works because Run returns
    // before the variable goes out of scope.
    win::PostThreadTask(win::GetCurrentThreadId(), [&] { main->Close(); });
    application.Run();
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(main->Visible()) << "the main form is not hidden, the application ends";
}

// Uses no fixture, because the application has to be destroyed inside the test for its effects to
// be checked.
TEST(Application, EndingFreesItsFormsLastFirst) {
    TfrmLife::log.clear();
    {
        TApplication application;
        TfrmLife *first = nullptr, *second = nullptr;
        application.CreateForm(first);
        application.CreateForm(second);
        // These handlers write to the static log, which outlives the application, so the entries
        // can still be read after the block.
        first->SetOnDestroy(TNotifyEvent([](TObject*) { TfrmLife::log.push_back("first freed"); }));
        second->SetOnDestroy(TNotifyEvent([](TObject*) { TfrmLife::log.push_back("second freed"); }));
        EXPECT_EQ(Application, &application);
    }
    EXPECT_EQ(Application, nullptr);
    // The two "create" entries come from creating the forms; the other two show that the second
    // form goes before the first.
    EXPECT_EQ(TfrmLife::log, (std::vector<std::string>{"create", "create", "second freed", "first freed"}));
}

TEST_F(Applications, ExceptionsOfHandlersReachTheDefaultErrorBox) {
    // One exception to raise and the box text it should lead to. The box adds a full stop only
    // when the last character has a higher code than '.', which is 46: 't' (116) gets one, while
    // ')' (41) and '.' itself do not.
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* text; // nullptr: no box
    };
    const Case cases[] = {
        {"silent abort", [] { Abort(); }, nullptr},
        {"library exception", [] { throw EComponentError("Komponente fehlt"); }, "Komponente fehlt."},
        {"message ending in a full stop", [] { throw Exception("Done."); }, "Done."},
        {"message ending in a character before the full stop", [] { throw EListError::IndexOutOfBounds(3); },
         "List index out of bounds (3)"},
        {"other exception", [] { throw std::runtime_error("disk full"); }, "disk full."},
    };
    TfrmLife* form = nullptr;
    application.CreateForm(form);
    form->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win::ClearMessageBoxHistory();
        // An answer is queued only where a box is expected; the silent abort gets an empty queue
        // and must leave the history empty.
        win::QueueMessageBoxAnswers(c.text ? std::vector<int>{win::IDOK} : std::vector<int>{});
        form->btnOk->SetOnClick(TNotifyEvent([&](TObject*) { c.raise(); }));
        vcltest::Click(*form->btnOk);
        auto history = win::MessageBoxHistory();
        if (!c.text) {
            EXPECT_TRUE(history.empty());
            continue;
        }
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].first.text, c.text);
        EXPECT_EQ(history[0].first.caption, "Zorv 7 Manager");
        EXPECT_EQ(history[0].first.flags, win::MB_OK | win::MB_ICONSTOP);
        // The box belongs to the form that was in use, not to a window of the application.
        EXPECT_EQ(history[0].first.owner, form->Handle());
    }
}

// With OnException set, the handler receives the exception and no box appears. The message arrives
// as it was raised: it ends in 'e', so the default box would have added a full stop.
TEST_F(Applications, OnExceptionTakesTheirPlace) {
    std::vector<std::string> seen;
    application.SetOnException(
        TExceptionEvent([&](TObject*, const Exception& e) { seen.push_back(e.Message()); }));
    TfrmLife* form = nullptr;
    application.CreateForm(form);
    form->Show();
    form->btnOk->SetOnClick(
        TNotifyEvent([](TObject*) { throw EConvertError("'x' is not a valid integer value"); }));
    vcltest::Click(*form->btnOk);
    EXPECT_EQ(seen, (std::vector<std::string>{"'x' is not a valid integer value"}));
    EXPECT_TRUE(win::MessageBoxHistory().empty());
}

TEST_F(Applications, TheApplicationHearsItsActivation) {
    std::vector<std::string> seen;
    application.SetOnActivate(TNotifyEvent([&](TObject*) { seen.push_back("activate"); }));
    application.SetOnDeactivate(TNotifyEvent([&](TObject*) { seen.push_back("deactivate"); }));
    // Starts from a known inactive state. Whatever events this raises are dropped by the clear, so
    // the two switches that follow account for exactly one event each.
    win::SetApplicationActive(false);
    seen.clear();
    win::SetApplicationActive(true);
    win::SetApplicationActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate"}));
}
