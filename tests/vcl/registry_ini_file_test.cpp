#include <gtest/gtest.h>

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
        raw.OpenKey(std::string("\\") + kStore + "\\" + section, true);
        return raw;
    }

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
    store.WriteInteger("frmAnalogOut", "Slider1", 75);
    EXPECT_EQ(Section("frmAnalogOut").GetDataType("Slider1"), rdString);
    EXPECT_EQ(Section("frmAnalogOut").ReadString("Slider1"), "75");

    Section("frmAnalogOut").WriteString("Slider2", "laut");
    EXPECT_EQ(store.ReadInteger("frmAnalogOut", "Slider2", 9), 9)
        << "a string that is no number reads as the default";
    Section("frmAnalogOut").WriteString("Hints", "0");
    EXPECT_FALSE(store.ReadBool("frmAnalogOut", "Hints", true));
}

TEST_F(RegistryIniFile, ValuesOfAForeignTypeRaiseTheRegistryError) {
    win::BYTE bytes[] = {1, 2, 3};
    TRegistry& section = Section("frmDigOut");
    ASSERT_EQ(win::RegSetValueExA(section.CurrentKey(), "Blob", 0, win::REG_BINARY, bytes, 3),
              win::ERROR_SUCCESS);
    TRegistryIniFile store(kStore);
    EXPECT_THROW(store.ReadInteger("frmDigOut", "Blob", 0), ERegistryException);
    EXPECT_THROW(store.ReadString("frmDigOut", "Blob", ""), ERegistryException);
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
    EXPECT_EQ(keys.CommaText(), "Top,Left");
    EXPECT_TRUE(store.ValueExists("MixControlWnd", "left"));
    store.DeleteKey("MixControlWnd", "Left");
    EXPECT_FALSE(store.ValueExists("MixControlWnd", "Left"));
    store.EraseSection("frmDigInp");
    EXPECT_FALSE(store.SectionExists("frmDigInp"));
    EXPECT_TRUE(store.SectionExists("MixControlWnd"));
}
