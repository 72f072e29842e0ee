// The about box: its texts, and a modal showing that OK, Enter or the close box ends, again and again.
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "shell/about.h"
#include "tests/shell/shell_fixture.h"
#include "tests/vcl/input.h"

namespace shelltest {
namespace {

using shell::AboutBox;

class About : public ShellFixture {
protected:
    About() { CreateForms(); }
    // Shows the box modal; once its loop runs, the user does what end says.
    vcl::TModalResult ShowAndEnd(std::function<void()> end) {
        win::PostThreadTask(win::GetCurrentThreadId(), std::move(end));
        return AboutBox->ShowModal();
    }
};

TEST_F(About, NamesProductVersionAndSystems) {
    EXPECT_EQ(AboutBox->Caption(), "Info");
    EXPECT_EQ(AboutBox->lbName->Caption(), "Zorv 7");
    EXPECT_EQ(AboutBox->lbVersion->Caption(), "Version 2.06");
    EXPECT_EQ(AboutBox->lbSys->Caption(), "für Windows(tm) 95/98/ME");
    EXPECT_EQ(AboutBox->ClientWidth(), 294);
    EXPECT_EQ(AboutBox->ClientHeight(), 296);
}

TEST_F(About, ShowsModalUntilOkEnterOrCloseAndCanBeShownAgain) {
    EXPECT_EQ(ShowAndEnd([] { vcltest::Click(*AboutBox->OKButton); }), vcl::mrOk);
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_EQ(ShowAndEnd([] { vcltest::PressKey(*AboutBox, win::VK_RETURN); }), vcl::mrOk);
    EXPECT_EQ(ShowAndEnd([] { AboutBox->Close(); }), vcl::mrCancel);
    EXPECT_FALSE(AboutBox->Visible());
}

} // namespace
} // namespace shelltest
