// ">>": the next card's dialog, modal on the same block, 24 pixels right and down of its opener, up to
// the last card; what one dialog of the chain applies, the next ones start from.
#include <functional>
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "tests/settings/settings_fixture.h"

namespace settingstest {
namespace {

using settings::TdlgCfg;

class Chain : public SettingsFixture {
protected:
    Chain() : SettingsFixture(4) {}

    // The dialog that opener's ">>" made.
    static TdlgCfg* NextOf(TdlgCfg* opener) {
        for (int i = 0; i < opener->ComponentCount(); ++i)
            if (auto* next = dynamic_cast<TdlgCfg*>(opener->Components(i)))
                return next;
        return nullptr;
    }
    // Clicks ">>" on opener; once the next dialog's modal loop runs, does what then says with it.
    void Next(TdlgCfg* opener, std::function<void(TdlgCfg*)> then) {
        win::PostThreadTask(win::GetCurrentThreadId(), [opener, then] { then(NextOf(opener)); });
        Click(*opener->btnNext);
    }
};

struct Seen {
    std::string caption;
    int left, top;
    bool hasNext;
    bool openerEnabled;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* out) {
    *out << s.caption << " at " << s.left << "," << s.top << (s.hasNext ? " >>" : "");
}

TEST_F(Chain, EachNextCardOpensModalOffsetFromItsOpenerUpToTheLastCard) {
    TdlgCfg* first = Open();
    ASSERT_TRUE(first);
    std::vector<Seen> seen;
    std::function<void(TdlgCfg*, TdlgCfg*)> visit = [&](TdlgCfg* opener, TdlgCfg* dialog) {
        ASSERT_TRUE(dialog);
        seen.push_back({dialog->Caption(), dialog->Left() - opener->Left(), dialog->Top() - opener->Top(),
                        dialog->btnNext->Enabled(), bool(win::IsWindowEnabled(opener->Handle()))});
        EXPECT_TRUE(dialog->Modal());
        EXPECT_EQ(dialog->Block, &shell::MixControlWnd->ConfigBlock);
        if (dialog->btnNext->Enabled())
            Next(dialog, [&, dialog](TdlgCfg* next) { visit(dialog, next); });
        Click(*dialog->btnCancel);
    };
    Next(first, [&](TdlgCfg* next) { visit(first, next); });

    EXPECT_EQ(seen, (std::vector<Seen>{{"Zorv 7 Einstellungen Karte #2", 24, 24, true, false},
                                       {"Zorv 7 Einstellungen Karte #3", 24, 24, true, false},
                                       {"Zorv 7 Einstellungen Karte #4", 24, 24, false, false}}));
    EXPECT_EQ(NextOf(first), nullptr) << "each next dialog is freed when it returns";
    EXPECT_TRUE(win::IsWindowEnabled(first->Handle()));
    EXPECT_EQ(shell::SettingsDialog, first) << "the control window ignores the next dialogs' notices";
    EXPECT_TRUE(shell::MixControlWnd->chkSettings->Checked());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Chain, ANextDialogAppliesItsCardOnTheBlockWithoutTheOpenersUnappliedChanges) {
    TdlgCfg* first = Open();
    ASSERT_TRUE(first);
    Click(*first->chkMaster);
    Next(first, [&](TdlgCfg* second) {
        ASSERT_TRUE(second);
        EXPECT_FALSE(second->chkMaster->Checked());
        Click(*second->btnAnaClock_SyncBus);
        Click(*second->btnOk);
    });
    EXPECT_EQ(Stored(2).AnalogClock, 2);
    EXPECT_EQ(Stored(1).SyncBusMaster, 0);
    EXPECT_TRUE(first->btnApply->Enabled());

    // The next dialog opened again starts from what was applied.
    Next(first, [&](TdlgCfg* second) {
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->btnAnaClock_SyncBus->Checked());
        Click(*second->btnCancel);
    });
    Click(*first->btnOk);
    EXPECT_EQ(Stored(1).SyncBusMaster, -1);
    EXPECT_EQ(Stored(2).AnalogClock, 2);
}

} // namespace
} // namespace settingstest
