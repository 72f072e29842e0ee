/*
 * Checks the form helpers against live windows and components. Each test builds its own
 * application object and lets it own the forms, so the helpers are judged by what they change: a
 * window style bit, the event order and owner count on closing, or a page found by index. The page
 * tests share a form with three sheets, and a failed lookup has to raise the right kind of
 * exception.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formutil/form_refs.h"
#include "formutil/pages.h"
#include "formutil/stay_on_top.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/win/windows.h"

using namespace vcl;
using namespace formutil;

namespace {

class FormServices : public ::testing::Test {
protected:
    TApplication application;
};

TEST_F(FormServices, StayOnTopMovesTheWindowIntoTheTopmostBandAndOut) {
    auto* form = new TForm(&application);
    // Asks the window itself for its extended style on each call, so the helper must have reached
    // the real window.
    auto topmost = [&] {
        return (win::GetWindowLongA(form->Handle(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
    };
    SetStayOnTop(form, true);
    EXPECT_TRUE(topmost());
    SetStayOnTop(form, false);
    EXPECT_FALSE(topmost());
}

TEST_F(FormServices, CloseAndFreeFormClosesFreesAndClearsTheReference) {
    TForm* form = new TForm(&application);
    std::vector<const char*> log;
    form->SetOnClose(TCloseEvent([&](TObject*, TCloseAction&) { log.push_back("close"); }));
    form->SetOnDestroy(TNotifyEvent([&](TObject*) { log.push_back("destroy"); }));
    // Taken before the call, so a count lower by one shows that the form has also left its owner.
    int owned = application.ComponentCount();
    CloseAndFreeForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(log, (std::vector<const char*>{"close", "destroy"}));
    EXPECT_EQ(application.ComponentCount(), owned - 1);
    CloseAndFreeForm(form); // holds nothing: nothing happens
    EXPECT_EQ(form, nullptr);
}

class Pages : public FormServices {
protected:
    Pages() {
        form = new TForm(&application);
        pages = new TPageControl(form);
        pages->SetParent(form);
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new TTabSheet(form);
            // The form owns the sheet; this call is what makes it a page, in creation order.
            sheet->SetPageControl(pages);
            sheets.push_back(sheet);
        }
    }

    TForm* form = nullptr;
    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
};

TEST_F(Pages, LookUpByIndexAndIndexOfPage) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetPageByIndex(pages, i), sheets[size_t(i)]);
        EXPECT_EQ(GetPageIndex(pages, sheets[size_t(i)]), i);
    }
}

TEST_F(Pages, AnIndexOutsideThePagesRaisesTheListError) {
    EXPECT_THROW(GetPageByIndex(pages, 3), EListError);
    EXPECT_THROW(GetPageByIndex(pages, -1), EListError);
}

TEST_F(Pages, APageThatIsNotThereRaisesTheSilentAbort) {
    EXPECT_THROW(GetPageIndex(pages, nullptr), EAbort);
    // Owned by the same form but never given a page control, so it is no page of this one.
    auto* stray = new TTabSheet(form);
    EXPECT_THROW(GetPageIndex(pages, stray), EAbort);
}

} // namespace
