/*
 * Saves and loads the state of a form's controls through a registry-backed store and checks both
 * ends. The fixture builds a named form with one control of each kind in a fixed component order,
 * which the order and failure tests rely on. Raw registry helpers plant and inspect values without
 * going through the store, so a mistake shared by its reading and writing cannot hide. A recording
 * store captures the sequence of writes, and a click log shows which handlers a load runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/bilingual_check_box.h"
#include "controls/slider.h"
#include "formutil/component_states.h"
#include "formutil/settings_store.h"
#include "platform/vcl/application.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menu_item.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/registry_ini_file.h"
#include "platform/vcl/speed_button.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/win/errors.h"
#include "platform/win/registry.h"
#include "tests/support/temp_machine.h"

using namespace vcl;
using namespace formutil;
using controls::TSlider;

namespace {

constexpr char kStore[] = "zorv7mix.ini";
constexpr char kSection[] = "software\\kestal\\zorv7mix.ini\\frmStates";

struct RegValue {
    win::DWORD type;
    std::string text;  // REG_SZ
    win::DWORD number; // REG_DWORD
};

// Gives nothing when the key or the value is absent, or when the data does not fit the buffer.
// Text fills only the text field and a number only the number field; for other types both keep
// their empty defaults and only the type tells.
std::optional<RegValue> ReadValue(const std::string& key, const std::string& name) {
    win::HKEY hkey;
    if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, key.c_str(), 0, win::KEY_READ, &hkey) != 0)
        return std::nullopt;
    // Zeroed so that a short string stays terminated even if it was stored without its final zero.
    win::BYTE data[256] = {};
    win::DWORD type = 0, size = sizeof(data);
    win::LONG result = win::RegQueryValueExA(hkey, name.c_str(), nullptr, &type, data, &size);
    // Closed before the result is looked at, so the key is released on the failing path too.
    win::RegCloseKey(hkey);
    if (result != 0)
        return std::nullopt;
    RegValue value{type, {}, 0};
    if (type == win::REG_SZ)
        value.text = reinterpret_cast<const char*>(data);
    if (type == win::REG_DWORD)
        std::memcpy(&value.number, data, sizeof(value.number));
    return value;
}

// Creates the section if needed, so a test can plant a value before anything was saved. The
// assertions return from this helper only; after a failure the calling test goes on.
void WriteValue(const std::string& name, win::DWORD type, const void* data, win::DWORD size) {
    win::HKEY hkey;
    ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, kSection, 0, nullptr, 0, win::KEY_ALL_ACCESS,
                                   nullptr, &hkey, nullptr),
              0);
    ASSERT_EQ(win::RegSetValueExA(hkey, name.c_str(), 0, type, static_cast<const win::BYTE*>(data), size), 0);
    win::RegCloseKey(hkey);
}

void WriteText(const std::string& name, const std::string& text) {
    // The size counts the terminating zero, as REG_SZ data should: "80" is stored as 3 bytes.
    WriteValue(name, win::REG_SZ, text.c_str(), win::DWORD(text.size() + 1));
}

void WriteNumber(const std::string& name, win::DWORD number) {
    WriteValue(name, win::REG_DWORD, &number, sizeof(number));
}

bool KeyExists(const std::string& key) {
    win::HKEY hkey;
    if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, key.c_str(), 0, win::KEY_READ, &hkey) != 0)
        return false;
    win::RegCloseKey(hkey);
    return true;
}

// A registry store that remembers the order of the writes.
class TRecordingIniFile : public TRegistryIniFile {
public:
    TRecordingIniFile() : TRegistryIniFile("software\\kestal\\recorded") {}

    // Both overrides append here before passing the write on, so strings and integers keep their
    // common order.
    std::vector<std::pair<std::string, std::string>> writes; // section, key

    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value) override {
        writes.emplace_back(section, ident);
        TRegistryIniFile::WriteString(section, ident, value);
    }
    void WriteInteger(const std::string& section, const std::string& ident, int value) override {
        writes.emplace_back(section, ident);
        TRegistryIniFile::WriteInteger(section, ident, value);
    }
};

// A window with one control of every class the store knows, all but chkZero marked with Tag -1.
class StateStore : public ::testing::Test {
protected:
    // The order of creation is the component order that the tests expect in the writes and in the
    // click log. Handlers are attached after the initial states are set, so building the form logs
    // no click.
    StateStore() {
        form = new TForm(&application);
        form->SetName("frmStates");
        form->SetBounds(10, 20, 300, 200);
        chkZero = Add<TCheckBox>("chkZero", 0);
        chkZero->SetChecked(true);
        chkOn = Add<controls::TExtCheckBox>("chkOn");
        chkOn->SetChecked(true);
        chkOn->SetOnClick(TNotifyEvent([this](TObject*) { log.push_back("chkOn"); }));
        pnChecks = Add<TPanel>("pnChecks");
        slider = Add<TSlider>("Slider0");
        slider->SetMax(164);
        slider->SetMin(31);
        // Lies inside the range 31 to 164 set just above, so it is kept as it is.
        slider->SetPosition(100);
        edName = Add<TEdit>("edName");
        edName->SetText("Karte");
        boxRate = Add<TComboBox>("boxRate");
        boxRate->Items()->Add("44100");
        boxRate->Items()->Add("48000");
        // Not the first entry, so a restored index can be told from a reset to 0.
        boxRate->SetItemIndex(1);
        pgTabs = Add<TPageControl>("pgTabs");
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new TTabSheet(form);
            sheet->SetPageControl(pgTabs);
        }
        pgTabs->SetActivePageIndex(1);
        sbMute = Add<TSpeedButton>("sbMute");
        sbMute->SetGroupIndex(1);
        // Without this a button alone in its group could not be released again, and loading the
        // saved "0" could not bring it back up.
        sbMute->SetAllowAllUp(true);
        sbMute->SetOnClick(TNotifyEvent([this](TObject*) { log.push_back("sbMute"); }));
        // A menu item has no window parent, so it is set up by hand instead of through Add.
        miHints = new TMenuItem(form);
        miHints->SetName("miHints");
        miHints->SetTag(-1);
        miHints->SetChecked(true);
        miHints->SetOnClick(TNotifyEvent([this](TObject*) { log.push_back("miHints"); }));
    }

    // The form both owns the control, which puts it in the component list, and is its parent. The
    // default tag of -1 has all bits set.
    template <class T> T* Add(const std::string& name, int tag = -1) {
        auto* control = new T(form);
        control->SetName(name);
        control->SetTag(tag);
        control->SetParent(form);
        return control;
    }

    // The empty section makes the store use the form's name, frmStates. The last argument is the
    // tag mask, under which chkZero with its tag of 0 is left out.
    void Save() { SaveSettings(form, kStore, "", -1, -1); }
    void Load() { LoadSettings(form, kStore, "", -1, -1); }

    // Declared before the application so that it is built first and destroyed last; the forms the
    // application owns still have it while they go down.
    zorvtest::TempMachine machine;
    TApplication application;
    TForm* form = nullptr;
    TCheckBox* chkZero = nullptr;
    TCheckBox* chkOn = nullptr;
    TPanel* pnChecks = nullptr;
    TSlider* slider = nullptr;
    TEdit* edName = nullptr;
    TComboBox* boxRate = nullptr;
    TPageControl* pgTabs = nullptr;
    TSpeedButton* sbMute = nullptr;
    TMenuItem* miHints = nullptr;
    std::vector<std::string> log;
};

// Only the field that belongs to the type carries a value; the other keeps the default that
// ReadValue gives it, so all three can be compared for every case.
struct ValueCase {
    const char* key;
    win::DWORD type;
    std::string text;
    win::DWORD number;
};

class SavedValues : public StateStore, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SavedValues, HaveTheirForm) {
    Save();
    auto value = ReadValue(kSection, GetParam().key);
    ASSERT_TRUE(value.has_value()) << GetParam().key;
    EXPECT_EQ(value->type, GetParam().type);
    EXPECT_EQ(value->text, GetParam().text);
    EXPECT_EQ(value->number, GetParam().number);
}

// On/off states are kept as the strings "1" and "0", indexes, positions and geometry as numbers.
// The key doubles as the test name suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, SavedValues,
    ::testing::Values(ValueCase{"chkOn", win::REG_SZ, "1", 0}, ValueCase{"pnChecks", win::REG_SZ, "1", 0},
                      ValueCase{"Slider0", win::REG_DWORD, "", 100},
                      ValueCase{"edName", win::REG_SZ, "Karte", 0},
                      ValueCase{"boxRate", win::REG_DWORD, "", 1}, ValueCase{"pgTabs", win::REG_DWORD, "", 1},
                      ValueCase{"sbMute", win::REG_SZ, "0", 0}, ValueCase{"miHints", win::REG_SZ, "1", 0},
                      ValueCase{"Top", win::REG_DWORD, "", 20}, ValueCase{"Left", win::REG_DWORD, "", 10},
                      ValueCase{"Width", win::REG_DWORD, "", 300},
                      ValueCase{"Height", win::REG_DWORD, "", 200},
                      ValueCase{"Hints", win::REG_DWORD, "", 0}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(StateStore, ATagOutsideTheMaskIsNeitherWrittenNorRead) {
    Save();
    EXPECT_FALSE(ReadValue(kSection, "chkZero").has_value());
    // The opposite of the box's state, so a load that did read it would uncheck the box.
    WriteText("chkZero", "0");
    Load();
    EXPECT_TRUE(chkZero->Checked());
}

TEST_F(StateStore, WritesInComponentOrderAndTheGeometryLast) {
    TRecordingIniFile store;
    WriteComponentStates(form, store, "", -1, -1);
    std::vector<std::string> keys;
    for (const auto& [section, key] : store.writes) {
        EXPECT_EQ(section, "frmStates");
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"chkOn", "pnChecks", "Slider0", "edName", "boxRate", "pgTabs",
                                        "sbMute", "miHints", "Top", "Left", "Width", "Height", "Hints"}));
}

TEST_F(StateStore, AGivenSectionAndOwnedComponentsSectionsAreUsed) {
    auto* owner = new TPanel(form);
    owner->SetName("pnOwner");
    // Owned by the panel, not by the form, so it is reached only by descending into the panel. Its
    // section is the path of the owner: "Custom" plus ".pnOwner". The panel was created last, so
    // this is also the last write.
    auto* inner = new TCheckBox(owner);
    inner->SetName("chkInner");
    inner->SetTag(-1);
    TRecordingIniFile store;
    WriteComponentStates(form, store, "Custom", 0, -1);
    EXPECT_EQ(store.writes.front(), (std::pair<std::string, std::string>{"Custom", "chkOn"}));
    EXPECT_EQ(store.writes.back(), (std::pair<std::string, std::string>{"Custom.pnOwner", "chkInner"}))
        << "in the owner's place, and no geometry";
}

TEST_F(StateStore, AMaskOfZeroTakesEveryNamedComponent) {
    TRecordingIniFile store;
    // With a mask of 0 the tag no longer filters: chkZero, the first component created, now comes
    // first, where a mask of -1 begins with chkOn.
    WriteComponentStates(form, store, "", 0, 0);
    EXPECT_EQ(store.writes.front().second, "chkZero");
}

TEST_F(StateStore, LoadingRestoresWhatWasSaved) {
    Save();
    // Every state is moved away from its saved value, so that each check after the load can fail
    // on its own.
    chkOn->SetChecked(false);
    pnChecks->SetVisible(false);
    slider->SetPosition(40);
    edName->SetText("");
    boxRate->SetItemIndex(0);
    pgTabs->SetActivePageIndex(2);
    sbMute->SetDown(true);
    miHints->SetChecked(false);
    form->SetBounds(50, 60, 400, 300);
    form->SetShowHint(true);
    // The changes above may run click handlers themselves; only those run by the load should
    // count.
    log.clear();
    Load();
    EXPECT_TRUE(chkOn->Checked());
    EXPECT_TRUE(pnChecks->Visible());
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_EQ(edName->Text(), "Karte");
    EXPECT_EQ(boxRate->ItemIndex(), 1);
    EXPECT_EQ(pgTabs->ActivePageIndex(), 1);
    EXPECT_FALSE(sbMute->Down());
    EXPECT_TRUE(miHints->Checked());
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 300, 200));
    EXPECT_FALSE(form->ShowHint());
    EXPECT_EQ(log, (std::vector<std::string>{"chkOn", "sbMute", "miHints"}));
}

// Nothing differs from the saved state here. The check box stays silent because its state does not
// change, while the button and the menu item run their handlers regardless.
TEST_F(StateStore, MenuItemsAndSpeedButtonsRunTheirOnClickAlsoWithoutAChange) {
    Save();
    log.clear();
    Load();
    EXPECT_EQ(log, (std::vector<std::string>{"sbMute", "miHints"}));
}

// The type already in the registry decides the form of the write: a slider saved fresh gives a
// number, but over the string "80" the new position 120 is stored as the string "120".
TEST_F(StateStore, AnIntegerHeldAsAStringIsWrittenBackAsAString) {
    WriteText("Slider0", "80");
    Load();
    EXPECT_EQ(slider->Position(), 80);
    slider->SetPosition(120);
    Save();
    auto value = ReadValue(kSection, "Slider0");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, win::REG_SZ);
    EXPECT_EQ(value->text, "120");
}

// Text that cannot be converted is no error: the current state acts as the default, so the slider
// stays at 100 and the box stays checked.
TEST_F(StateStore, AStringThatIsNoNumberReadsAsTheCurrentState) {
    WriteText("Slider0", "laut");
    WriteText("chkOn", "ja");
    Load();
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_TRUE(chkOn->Checked());
}

TEST_F(StateStore, AMissingValueLeavesTheControlAsItWas) {
    // One value is enough to create the section, so the other controls meet an existing section in
    // which their names are missing.
    WriteText("chkOn", "0");
    Load();
    EXPECT_FALSE(chkOn->Checked());
    EXPECT_TRUE(pnChecks->Visible());
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_EQ(edName->Text(), "Karte");
    EXPECT_EQ(boxRate->ItemIndex(), 1);
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 300, 200));
}

TEST_F(StateStore, AnEmptyStoreKeepsTheDesignAndCreatesTheKey) {
    // Guards the test itself: the check after the load proves something only if the key was absent
    // before.
    ASSERT_FALSE(KeyExists("software\\kestal\\zorv7mix.ini"));
    pgTabs->SetActivePageIndex(0);
    Load();
    EXPECT_TRUE(KeyExists("software\\kestal\\zorv7mix.ini"));
    EXPECT_FALSE(KeyExists(kSection)) << "sections come with the first value";
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 300, 200));
    EXPECT_TRUE(chkOn->Checked());
    EXPECT_EQ(slider->Position(), 100);
}

TEST_F(StateStore, APageIndexOutsideThePagesRaisesTheListError) {
    // The control has three pages, so 0 to 2 are valid. The load does not clamp the index, and the
    // error reaches the caller.
    WriteNumber("pgTabs", 7);
    EXPECT_THROW(Load(), EListError);
}

// The box is the first marked component, so the error ends the load before the others are reached.
// Each planted value differs from the current state, so a load that went on would show in the
// panel, the slider or the top edge.
TEST_F(StateStore, AValueOfAForeignTypeRaisesTheRegistryErrorAndNothingElseChanges) {
    const win::BYTE blob[4] = {1, 0, 0, 0};
    WriteValue("chkOn", win::REG_BINARY, blob, sizeof(blob));
    WriteText("pnChecks", "0");
    WriteNumber("Slider0", 50);
    WriteNumber("Top", 99);
    EXPECT_THROW(Load(), ERegistryException);
    EXPECT_TRUE(chkOn->Checked());
    EXPECT_TRUE(pnChecks->Visible());
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_EQ(form->Top(), 20);
}

// Writing runs in component order and stops at the page control: the combo box before it is
// already stored, while the speed button and the geometry after it are not. What was written
// stays.
TEST_F(StateStore, APageControlWithoutAnActivePageEndsTheWritingSilently) {
    pgTabs->SetActivePage(nullptr);
    EXPECT_THROW(Save(), EAbort);
    EXPECT_TRUE(ReadValue(kSection, "boxRate").has_value()) << "written before it";
    EXPECT_FALSE(ReadValue(kSection, "sbMute").has_value());
    EXPECT_FALSE(ReadValue(kSection, "Top").has_value());
}

} // namespace
