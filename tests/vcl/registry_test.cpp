/*
 * Tests TRegistry on a temporary machine: deleting a subtree, names relative to the current key,
 * values and their types, and a key opened read-only. The fixture's one registry object keeps its
 * current key between calls, and the value methods work on that key, so a test has to open the
 * right key before it reads or writes. Errors are compared by the text of ERegistryException,
 * which MessageOf returns.
 */
#include <gtest/gtest.h>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/registry.h"
#include "platform/win/errors.h"
#include "tests/support/temp_machine.h"

using namespace vcl;

namespace {

class Registry : public ::testing::Test {
protected:
    // Set before the test body runs, so that all paths in these tests lie below
    // HKEY_LOCAL_MACHINE.
    Registry() { registry.SetRootKey(win::HKEY_LOCAL_MACHINE); }

    // Creates a key and closes it again, so that no current key is left behind. A failed
    // ASSERT_TRUE leaves only this method; the calling test goes on.
    void Make(const std::string& key) {
        ASSERT_TRUE(registry.OpenKey(key, true)) << key;
        registry.CloseKey();
    }

    zorvtest::TempMachine machine;
    TRegistry registry;
};

// An action that does not raise gives "no error", which matches none of the expected texts.
// Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "no error";
}

} // namespace

TEST_F(Registry, DeleteKeyTakesTheWholeSubtree) {
    for (const char* key :
         {"\\Software\\Test\\Zorv7\\A\\B", "\\Software\\Test\\Zorv7\\A\\C", "\\Software\\Test\\Zorv7\\D"})
        Make(key);
    // Gives A a value besides its subkeys, so that the deletion meets both.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Test\\Zorv7\\A", false));
    registry.WriteString("x", "y");
    registry.CloseKey();

    EXPECT_TRUE(registry.DeleteKey("\\Software\\Test\\Zorv7"));
    EXPECT_FALSE(registry.KeyExists("\\Software\\Test\\Zorv7"));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Test"));
    EXPECT_FALSE(registry.DeleteKey("\\Software\\Test\\Zorv7")) << "nothing left to delete";
}

TEST_F(Registry, RelativeNamesFollowTheCurrentKey) {
    // With no key open, a name without a leading backslash counts from the root; after this call
    // it counts from Software\Kestal, which is how "Sub" ends up below it.
    ASSERT_TRUE(registry.OpenKey("Software\\Kestal", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Kestal");
    ASSERT_TRUE(registry.OpenKey("Sub", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Kestal\\Sub");
    EXPECT_TRUE(registry.KeyExists("\\Software\\Kestal\\Sub"));
    EXPECT_FALSE(registry.OpenKey("Missing", false));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Kestal\\Sub") << "a failed open keeps the current key";
    // The leading backslash leads back to the root, so this deletes the parent of the key that is
    // still current.
    EXPECT_TRUE(registry.DeleteKey("\\Software\\Kestal"));
}

TEST_F(Registry, ValuesAndTheirTypes) {
    ASSERT_TRUE(registry.OpenKey("\\Software\\Values", true));
    registry.WriteString("SoftwareKey", "Software\\Zorv");
    // A negative number has to come back unchanged from the DWORD that holds it.
    registry.WriteInteger("Count", -3);
    registry.WriteBool("Flag", true);
    EXPECT_EQ(registry.ReadString("SoftwareKey"), "Software\\Zorv");
    EXPECT_EQ(registry.ReadString("Missing"), "") << "a missing string reads as empty";
    EXPECT_EQ(registry.ReadInteger("Count"), -3);
    EXPECT_TRUE(registry.ReadBool("Flag"));
    EXPECT_EQ(registry.GetDataType("Count"), rdInteger);
    EXPECT_EQ(registry.GetDataType("SoftwareKey"), rdString);
    EXPECT_EQ(MessageOf([&] { registry.ReadInteger("SoftwareKey"); }), "Invalid data type for 'SoftwareKey'");
    EXPECT_EQ(MessageOf([&] { registry.ReadString("Count"); }), "Invalid data type for 'Count'");
    // A missing integer raises where a missing string reads as empty, and the text differs from
    // the one for a wrong type.
    EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");

    TStringList names;
    registry.GetValueNames(names);
    // SoftwareKey, Count and Flag: the failed reads of Missing have made no value.
    EXPECT_EQ(names.Count(), 3);
    EXPECT_TRUE(registry.DeleteValue("Flag"));
    EXPECT_FALSE(registry.DeleteValue("Flag"));
    EXPECT_FALSE(registry.ValueExists("Flag"));
}

TEST_F(Registry, ValuesOfAnotherTypeOrSizeRaiseAlsoWhenEmptyOrWide) {
    ASSERT_TRUE(registry.OpenKey("\\Software\\Values", true));
    ASSERT_EQ(win::RegSetValueExA(registry.CurrentKey(), "Empty", 0, win::REG_BINARY, nullptr, 0),
              win::ERROR_SUCCESS);
    // Eight bytes where a DWORD has four: Wide stores them all and Short only the first two, so
    // both have the right type and the wrong size.
    const win::BYTE wide[8] = {1};
    ASSERT_EQ(win::RegSetValueExA(registry.CurrentKey(), "Wide", 0, win::REG_DWORD, wide, sizeof(wide)),
              win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueExA(registry.CurrentKey(), "Short", 0, win::REG_DWORD, wide, 2),
              win::ERROR_SUCCESS);
    // A string value without even its closing zero.
    ASSERT_EQ(win::RegSetValueExA(registry.CurrentKey(), "Blank", 0, win::REG_SZ, nullptr, 0),
              win::ERROR_SUCCESS);
    EXPECT_EQ(MessageOf([&] { registry.ReadString("Empty"); }), "Invalid data type for 'Empty'");
    EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Wide"); }), "Invalid data type for 'Wide'");
    EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Short"); }), "Invalid data type for 'Short'");
    EXPECT_EQ(registry.ReadString("Blank"), "") << "an empty string value is a string";
}

TEST_F(Registry, AKeyOpenedReadOnlyCannotBeWritten) {
    Make("\\Software\\ReadOnly");
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\ReadOnly"));
    EXPECT_EQ(MessageOf([&] { registry.WriteString("v", "x"); }), "Failed to set data for 'v'");
    TStringList names;
    // Leaves the read-only key, because GetKeyNames lists the subkeys of the current key.
    registry.OpenKey("\\Software", false);
    registry.GetKeyNames(names);
    // IndexOf ignores case here. The position is left open, as other subkeys may stand beside this
    // one; -1 would mean not found.
    EXPECT_GE(names.IndexOf("READONLY"), 0);
}
