/*
 * Builds a window's system menu from the check boxes on a panel and checks the entries, their
 * marks and their identifiers. The fixture places the boxes so that their positions, not their
 * creation order, must decide the menu order, and counts the entries the menu starts with so that
 * later ones can be told apart. Build has to run before an update can find an entry; the update
 * then carries a control's caption and state over to it. Identifiers lead from an entry back to
 * its object and stop doing so when the object is deleted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/bilingual_check_box.h"
#include "formutil/system_menu.h"
#include "formutil/system_menu_ids.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/win/menus.h"

using namespace vcl;
using namespace formutil;

namespace {

class SystemMenu : public ::testing::Test {
protected:
    SystemMenu() {
        form = new TForm(&application);
        about = new TForm(&application);
        pnChecks = new TPanel(form);
        pnChecks->SetParent(form);
        pnChecks->SetBounds(0, 200, 300, 50);
        // Child order differs from the menu's order on purpose.
        chkRouting = Box("chkRouting", " &Monitoring", 120, 4, false);
        chkFaders = Box("chkFaders", " Fader", 8, 21, true);
        chkPeakMeter = Box("chkPeakMeter", " P&eak Meter", 8, 4, true);
        // Has to be counted before the first build: Added skips this many entries, which are the
        // ones the window's menu has by itself.
        initial = win::MenuEntries(Menu()).size();
    }

    // The position matters more than the name here, because the menu is ordered by it. The text is
    // given as the German caption, and the menu shows it unchanged, with its leading space and
    // ampersand.
    TCheckBox* Box(const std::string& name, const std::string& caption, int left, int top, bool checked) {
        auto* box = new controls::TExtCheckBox(form);
        box->SetName(name);
        box->SetParent(pnChecks);
        box->SetBounds(left, top, 100, 17);
        box->SetCaptionGerman(caption);
        box->SetChecked(checked);
        return box;
    }

    // FALSE asks for the window's own copy of the menu, which can be changed; TRUE would reset it
    // to the default and drop the added entries.
    win::HMENU Menu() const { return win::GetSystemMenu(form->Handle(), win::FALSE); }

    // The entries BuildSystemMenu appended, as "text" with "[x]" for a check mark, "-" for a separator.
    std::vector<std::string> Added() const {
        std::vector<std::string> added;
        auto entries = win::MenuEntries(Menu());
        for (size_t i = initial; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            if (entry.flags & win::MF_SEPARATOR)
                added.push_back("-");
            else
                added.push_back(entry.text + ((entry.flags & win::MF_CHECKED) ? " [x]" : ""));
        }
        return added;
    }

    // The text must match exactly, including leading space and ampersand, and the first match
    // wins. Without a match a default entry comes back, so a missing entry shows only in the
    // checks that follow.
    win::MenuEntry Entry(const std::string& text) const {
        for (const auto& entry : win::MenuEntries(Menu()))
            if (entry.text == text)
                return entry;
        return {};
    }

    TApplication application;
    TForm* form = nullptr;
    TForm* about = nullptr;
    TPanel* pnChecks = nullptr;
    TCheckBox* chkRouting = nullptr;
    TCheckBox* chkFaders = nullptr;
    TCheckBox* chkPeakMeter = nullptr;
    size_t initial = 0;
};

// Sorted by left edge, then by top: (8, 4) Peak Meter, (8, 21) Fader, (120, 4) Monitoring,
// although Monitoring was created first.
TEST_F(SystemMenu, ListsTheBoxesColumnByColumnThenThePanelAndInfo) {
    win::HMENU menu = BuildSystemMenu(pnChecks, SystemMenuIdOf(about), false);
    EXPECT_EQ(menu, Menu());
    EXPECT_EQ(Added(), (std::vector<std::string>{"-", " P&eak Meter [x]", " Fader [x]", " &Monitoring", "-",
                                                 " Fenstersteuerung anzeigen [x]", "-", " Info..."}));
}

TEST_F(SystemMenu, EachEntrysIdentifierMapsBackToItsObject) {
    BuildSystemMenu(pnChecks, SystemMenuIdOf(about), false);
    for (auto [text, object] :
         std::vector<std::pair<std::string, TComponent*>>{{" P&eak Meter", chkPeakMeter},
                                                          {" &Monitoring", chkRouting},
                                                          {" Fenstersteuerung anzeigen", pnChecks},
                                                          {" Info...", about}}) {
        win::UINT id = Entry(text).id;
        EXPECT_EQ(ObjectOfSystemMenuId(id), object) << text;
        // Windows uses the low four bits of a system command's identifier for itself, so a command
        // may arrive with some of them set and must still find its object.
        EXPECT_EQ(ObjectOfSystemMenuId(id | 0x3), object) << "the system's low bits are ignored";
    }
}

// The flag adds a second separator after the one that closes the boxes. The hidden panel gives an
// entry without a mark, and the identifier passed in is used for the Info entry as it stands.
TEST_F(SystemMenu, AnExtraSeparatorFollowsTheBoxes) {
    pnChecks->SetVisible(false);
    BuildSystemMenu(pnChecks, 0x0FF0, true);
    EXPECT_EQ(Added(), (std::vector<std::string>{"-", " P&eak Meter [x]", " Fader [x]", " &Monitoring", "-",
                                                 "-", " Fenstersteuerung anzeigen", "-", " Info..."}));
    EXPECT_EQ(Entry(" Info...").id, 0x0FF0u);
}

TEST_F(SystemMenu, BoxesAtTheOriginOrSharingAPlaceGetNoEntryAndLabelsNone) {
    Box("chkOrigin", " Origin", 0, 0, false);
    // Same place as chkFaders, which was created earlier and keeps the entry.
    Box("chkTwin", " Twin", 8, 21, false);
    auto* label = new TLabel(form);
    label->SetParent(pnChecks);
    label->SetBounds(60, 4, 40, 13);
    label->SetCaption(" Label");
    BuildSystemMenu(pnChecks, 0, false);
    EXPECT_EQ(Added(), (std::vector<std::string>{"-", " P&eak Meter [x]", " Fader [x]", " &Monitoring", "-",
                                                 " Fenstersteuerung anzeigen [x]", "-", " Info..."}));
}

// Building does not look for entries of an earlier call, so a window should have its menu built
// once.
TEST_F(SystemMenu, EveryCallAppendsAFullSet) {
    BuildSystemMenu(pnChecks, 0, false);
    size_t once = Added().size();
    BuildSystemMenu(pnChecks, 0, false);
    EXPECT_EQ(Added().size(), 2 * once);
}

TEST_F(SystemMenu, UpdateRenamesACheckBoxsEntryAndSetsItsMark) {
    BuildSystemMenu(pnChecks, 0, false);
    win::UINT id = Entry(" &Monitoring").id;
    // The entry is found by its identifier, since the old text no longer matches the control. The
    // escape is the UTF-8 form of an o with umlaut; it ends by itself before the r, which is no
    // hex digit.
    chkRouting->SetCaption(" &Mith\xC3\xB6ren");
    chkRouting->SetChecked(true);
    UpdateSystemMenuEntry(chkRouting);
    win::MenuEntry entry = Entry(" &Mith\xC3\xB6ren");
    EXPECT_EQ(entry.id, id);
    EXPECT_TRUE(entry.flags & win::MF_CHECKED);
    chkRouting->SetChecked(false);
    UpdateSystemMenuEntry(chkRouting);
    EXPECT_FALSE(Entry(" &Mith\xC3\xB6ren").flags & win::MF_CHECKED);
}

// For the panel the mark stands for its visibility, not for a checked state.
TEST_F(SystemMenu, UpdateFollowsThePanelsVisibility) {
    BuildSystemMenu(pnChecks, 0, false);
    pnChecks->SetVisible(false);
    UpdateSystemMenuEntry(pnChecks);
    EXPECT_FALSE(Entry(" Fenstersteuerung anzeigen").flags & win::MF_CHECKED);
    pnChecks->SetVisible(true);
    UpdateSystemMenuEntry(pnChecks);
    EXPECT_TRUE(Entry(" Fenstersteuerung anzeigen").flags & win::MF_CHECKED);
}

TEST_F(SystemMenu, UpdateOfNothingOrAnotherControlChangesNothing) {
    BuildSystemMenu(pnChecks, 0, false);
    auto before = Added();
    UpdateSystemMenuEntry(nullptr);
    auto* label = new TLabel(form);
    label->SetParent(pnChecks);
    UpdateSystemMenuEntry(label);
    EXPECT_EQ(Added(), before);
}

// The entry's buffer holds 255 characters; a character is never cut.
TEST_F(SystemMenu, ALongCaptionIsCutToTheEntrysBuffer) {
    std::string caption;
    // 300 characters of two bytes each, so counting bytes and counting characters give different
    // results.
    for (int i = 0; i < 300; ++i)
        caption += "\xC3\xA4";
    chkRouting->SetCaption(caption);
    BuildSystemMenu(pnChecks, 0, false);
    // Index 3 is the third box, after the separator, Peak Meter and Fader. It is unchecked, so no
    // mark is added to the text.
    std::string text = Added().at(3);
    // 255 characters are 510 of the 600 bytes; a cut at 255 bytes would split a character.
    EXPECT_EQ(text, caption.substr(0, 2 * 255));
}

// The components have no owner, so the test deletes them itself, one early to see its identifier
// lose its object while the other keeps working.
TEST(SystemMenuIds, AreSmallDistinctStableAndFreedWithTheirObject) {
    auto* first = new TComponent(nullptr);
    auto* second = new TComponent(nullptr);
    win::UINT a = SystemMenuIdOf(first);
    win::UINT b = SystemMenuIdOf(second);
    EXPECT_EQ(SystemMenuIdOf(first), a);
    EXPECT_NE(a, b);
    for (win::UINT id : {a, b}) {
        EXPECT_GE(id, kFirstSystemMenuId);
        EXPECT_LT(id, kSystemMenuIdEnd);
        // The low four bits stay clear because the system may fill them in.
        EXPECT_EQ(id & 0xF, 0u);
    }
    delete first;
    EXPECT_EQ(ObjectOfSystemMenuId(a), nullptr);
    EXPECT_EQ(ObjectOfSystemMenuId(b), second);
    // Zero stands for no object in both directions.
    EXPECT_EQ(SystemMenuIdOf(nullptr), 0u);
    EXPECT_EQ(ObjectOfSystemMenuId(0), nullptr);
    delete second;
}

} // namespace
