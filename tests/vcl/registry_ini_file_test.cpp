/*
 * Tests how TRegistryIniFile keeps sections and values as registry keys below one store key, and
 * how it treats values that were put there by other means. The fixture pairs the store with a
 * plain TRegistry on the same registry: a test writes with one and checks with the other, which
 * shows the stored types as well as the values read. The last tests take a store or a section
 * whose key cannot be made, where reads give the default and writes raise ERegistryException.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/registry_ini_file.h"
#include "platform/win/errors.h"
#include "tests/support/temp_machine.h"

using namespace vcl;

namespace {

constexpr const char* kStore = "software\\kestal\\zorv7mix.ini";

class RegistryIniFile : public ::testing::Test {
protected:
    // The store's section key, opened directly.
    TRegistry& Section(const std::string& section) {
        // The leading backslash makes the path start at the root, whatever key raw has open from
        // an earlier call. The true creates a missing section, so this cannot serve to check
        // whether one exists.
        raw.OpenKey(std::string("\\") + kStore + "\\" + section, true);
        // The caller gets the one shared object: a call for another section also moves the
        // references handed out before.
        return raw;
    }

    // Declared before raw, so it is built first and destroyed last.
    zorvtest::TempMachine machine;
    TRegistry raw;
};

} // namespace

TEST_F(RegistryIniFile, OpeningTheStoreMakesItsKeyButReadingMakesNoSection) {
    TRegistryIniFile store(kStore);
    EXPECT_TRUE(raw.KeyExists(std::string("\\") + kStore));
    EXPECT_EQ(store.ReadInteger("frmAnalogInp", "Top", 17), 17);
    EXPECT_EQ(store.ReadString("frmAnalogInp", "x", "default"), "default");
    EXPECT_FALSE(store.ReadBool("frmAnalogInp", "chkRouting", false));
    EXPECT_FALSE(raw.KeyExists(std::string("\\") + kStore + "\\frmAnalogInp"));
}

TEST_F(RegistryIniFile, ValueFormsOfTheStore) {
    TRegistryIniFile store(kStore);
    store.WriteInteger("frmAnalogInp", "Slider0", 80);
    store.WriteBool("frmAnalogInp", "chkLink12", true);
    store.WriteString("frmAnalogInp", "Title", "Analog Input");
    TRegistry& section = Section("frmAnalogInp");
    EXPECT_EQ(section.GetDataType("Slider0"), rdInteger) << "integers are DWORD values";
    EXPECT_EQ(section.GetDataType("chkLink12"), rdString) << "Booleans are the strings 0 and 1";
    EXPECT_EQ(section.ReadString("chkLink12"), "1");
    EXPECT_TRUE(store.ReadBool("frmAnalogInp", "chkLink12", false));
    EXPECT_EQ(store.ReadInteger("frmAnalogInp", "Slider0", 0), 80);
}

TEST_F(RegistryIniFile, AnIntegerStoredAsAStringStaysAString) {
    Section("frmAnalogOut").WriteString("Slider1", "80");
    TRegistryIniFile store(kStore);
    EXPECT_EQ(store.ReadInteger("frmAnalogOut", "Slider1", 0), 80);
    // WriteInteger goes by the type already stored: a string is replaced by a string, while a new
    // value, as in the test above, becomes a DWORD.
    store.WriteInteger("frmAnalogOut", "Slider1", 75);
    EXPECT_EQ(Section("frmAnalogOut").GetDataType("Slider1"), rdString);
    EXPECT_EQ(Section("frmAnalogOut").ReadString("Slider1"), "75");
    const char expandable[] = "80";
    // sizeof counts the closing zero, which belongs to the data of a registry string: 3 bytes for
    // "80".
    ASSERT_EQ(win::RegSetValueExA(Section("frmAnalogOut").CurrentKey(), "Slider3", 0, win::REG_EXPAND_SZ,
                                  reinterpret_cast<const win::BYTE*>(expandable), sizeof(expandable)),
              win::ERROR_SUCCESS);
    store.WriteInteger("frmAnalogOut", "Slider3", 75);
    EXPECT_EQ(Section("frmAnalogOut").ReadString("Slider3"), "75") << "also an expandable string";

    Section("frmAnalogOut").WriteString("Slider2", "laut");
    EXPECT_EQ(store.ReadInteger("frmAnalogOut", "Slider2", 9), 9)
        << "a string that is no number reads as the default";
    Section("frmAnalogOut").WriteString("Hints", "0");
    // A stored "0" is a false that was found, so it wins over the default of true.
    EXPECT_FALSE(store.ReadBool("frmAnalogOut", "Hints", true));
}

TEST_F(RegistryIniFile, ValuesOfAForeignTypeRaiseTheRegistryError) {
    win::BYTE bytes[] = {1, 2, 3};
    TRegistry& section = Section("frmDigOut");
    ASSERT_EQ(win::RegSetValueExA(section.CurrentKey(), "Blob", 0, win::REG_BINARY, bytes, 3),
              win::ERROR_SUCCESS);
    // A value without bytes still has its type, and must not pass for an empty string.
    ASSERT_EQ(win::RegSetValueExA(section.CurrentKey(), "Empty", 0, win::REG_BINARY, nullptr, 0),
              win::ERROR_SUCCESS);
    TRegistryIniFile store(kStore);
    EXPECT_THROW(store.ReadInteger("frmDigOut", "Blob", 0), ERegistryException);
    EXPECT_THROW(store.ReadString("frmDigOut", "Blob", ""), ERegistryException);
    EXPECT_THROW(store.ReadString("frmDigOut", "Empty", ""), ERegistryException) << "also when empty";
    EXPECT_EQ(store.ReadInteger("frmDigOut", "Missing", 4), 4) << "the store is still usable afterwards";
}

TEST_F(RegistryIniFile, SectionsAndTheirKeys) {
    TRegistryIniFile store(kStore);
    store.WriteInteger("MixControlWnd", "Top", 1);
    store.WriteInteger("MixControlWnd", "Left", 2);
    store.WriteInteger("frmDigInp", "Top", 3);
    TStringList sections, keys;
    store.ReadSections(sections);
    EXPECT_EQ(sections.Count(), 2);
    store.ReadSection("MixControlWnd", keys);
    // The names come in the order of writing; sorted, Left would stand first.
    EXPECT_EQ(keys.CommaText(), "Top,Left");
    // Value names match in any case: this one was stored as "Left".
    EXPECT_TRUE(store.ValueExists("MixControlWnd", "left"));
    store.DeleteKey("MixControlWnd", "Left");
    EXPECT_FALSE(store.ValueExists("MixControlWnd", "Left"));
    store.EraseSection("frmDigInp");
    EXPECT_FALSE(store.SectionExists("frmDigInp"));
    EXPECT_TRUE(store.SectionExists("MixControlWnd"));
}

TEST_F(RegistryIniFile, IntegersReadFromStoredValues) {
    struct Case {
        win::DWORD type;
        std::string text; // a string's characters, or a DWORD's number in decimal
        int expected;     // the default is 9
    };
    // A string has to be a plain decimal number with at most a minus in front. Blanks, a plus
    // sign, hex forms and 2147483648, one past INT_MAX, all give the default. A DWORD is taken as
    // signed, so 4294967295 reads as -1.
    const std::vector<Case> cases = {
        {win::REG_SZ, "80", 80},        {win::REG_SZ, "-2147483648", INT_MIN},
        {win::REG_EXPAND_SZ, "80", 80}, {win::REG_DWORD, "4294967295", -1},
        {win::REG_SZ, "laut", 9},       {win::REG_SZ, "", 9},
        {win::REG_SZ, "0x10", 9},       {win::REG_SZ, "$10", 9},
        {win::REG_SZ, " 5", 9},         {win::REG_SZ, "+5", 9},
        {win::REG_SZ, "5 ", 9},         {win::REG_SZ, "2147483648", 9},
    };
    TRegistryIniFile store(kStore);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << testing::PrintToString(c.text));
        win::DWORD number = c.type == win::REG_DWORD ? win::DWORD(std::stoul(c.text)) : 0;
        // Points into number or into the case's text; both live until the value has been set.
        const void* data = c.type == win::REG_DWORD ? static_cast<const void*>(&number) : c.text.c_str();
        // The added byte is the closing zero, so the empty string is stored as one byte and not as
        // none.
        win::DWORD size = c.type == win::REG_DWORD ? sizeof(number) : win::DWORD(c.text.size() + 1);
        // Each round overwrites the same value together with its type, so no case depends on the
        // one before.
        ASSERT_EQ(win::RegSetValueExA(Section("frmAnalogInp").CurrentKey(), "Slider0", 0, c.type,
                                      static_cast<const win::BYTE*>(data), size),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(store.ReadInteger("frmAnalogInp", "Slider0", 9), c.expected);
    }
}

TEST_F(RegistryIniFile, AStoreThatCannotBeOpenedReadsEmptyAndRefusesWrites) {
    // A key with the section's name right below the root serves as bait: a store that has no key
    // of its own, but still used the section as a path, would read, write or erase this one.
    ASSERT_TRUE(raw.OpenKey("\\frmAnalogInp", true));
    raw.WriteInteger("Top", 5);
    // The control character makes this a key name that cannot be opened. The constructor does not
    // raise for it; the failure shows in the first write.
    TRegistryIniFile store("software\\kestal\\bad\x01name");
    EXPECT_EQ(store.ReadInteger("frmAnalogInp", "Top", 17), 17) << "not the root's key of that name";
    try {
        store.WriteInteger("frmAnalogInp", "Top", 1);
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'Top'");
    }
    // Erasing in such a store raises nothing, unlike writing.
    store.EraseSection("frmAnalogInp");
    EXPECT_TRUE(raw.KeyExists("\\frmAnalogInp"));
    // raw still has the root's key open from the start of the test.
    EXPECT_EQ(raw.ReadInteger("Top"), 5);
}

TEST_F(RegistryIniFile, ASectionThatCannotBeMadeRefusesTheWrite) {
    TRegistryIniFile store(kStore);
    // Here the store's own key is open, and only the section's name is refused.
    EXPECT_THROW(store.WriteString("frm\x01", "Title", "x"), ERegistryException);
    EXPECT_THROW(store.WriteBool("frm\x01", "chkLink12", true), ERegistryException);
    EXPECT_EQ(store.ReadString("frm\x01", "Title", "none"), "none");
}
