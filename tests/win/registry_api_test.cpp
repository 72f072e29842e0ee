// The registry API on the hive files of a temporary machine.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/win/errors.h"
#include "platform/win/registry.h"
#include "tests/support/temp_machine.h"

using namespace win;

namespace {

// Gives each test a machine of its own plus short forms of the longer calls. Tests look at two
// sides of the same state: what the API returns through handles, and the text of the hive file on
// disk.
class Registry : public ::testing::Test {
protected:
    // Keys of HKEY_LOCAL_MACHINE are kept in system.reg and those of HKEY_CURRENT_USER in
    // user.reg.
    std::filesystem::path Hive(const char* name) const { return machine.root() / "registry" / name; }

    std::string ReadFile(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Writes a second file and renames it over the hive, as another process might. A reader finds
    // either the old text or the new one, never half of it.
    void WriteFile(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::path temp = path;
        temp += ".new";
        std::ofstream(temp, std::ios::binary) << text;
        std::filesystem::rename(temp, path);
    }

    // Creates the missing keys along the path too, and opens the key if it exists. The caller
    // closes the handle. It uses EXPECT because ASSERT can't be used in a function that returns a
    // value.
    HKEY Create(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key;
        EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS)
            << path;
        return key;
    }

    // The size counts the terminating zero, which is stored as part of the data.
    static LONG SetString(HKEY key, const char* name, const std::string& value) {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              DWORD(value.size() + 1));
    }

    static LONG SetDword(HKEY key, const char* name, DWORD value) {
        return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    // The string value, or the error as text.
    static std::string Query(HKEY key, const char* name) {
        // Zero-filled, so that a short value stored without its terminator still ends.
        char buffer[256] = {};
        DWORD size = sizeof buffer, type = 0;
        LONG error = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        return error ? "error " + std::to_string(error) : std::string(buffer);
    }

    static std::vector<std::string> SubKeys(HKEY key) {
        std::vector<std::string> names;
        char name[256];
        // The number of names found so far is the next index. The call replaces size with the
        // length of the name, so it is set back to the full buffer before each pass. Any error
        // ends the loop, so a handle that can't be enumerated gives an empty list too.
        for (DWORD size = sizeof name; RegEnumKeyExA(key, DWORD(names.size()), name, &size, nullptr, nullptr,
                                                     nullptr, nullptr) == ERROR_SUCCESS;
             size = sizeof name)
            names.emplace_back(name, size);
        return names;
    }

    zorvtest::TempMachine machine;
};

TEST_F(Registry, WritesTheHiveAsRegedit4) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Kestal");
    ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Path", "C:\\WINDOWS"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "Count", 42), ERROR_SUCCESS);
    const BYTE blob[] = {1, 2, 0xff};
    ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    RegCloseKey(key);
    // Created last but expected first in the file, since keys are written sorted by name.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Enum"));

    // The text is there without a separate save step. Software was only created on the way to
    // Kestal, yet has a section of its own. Values keep the order they were set in, the backslash
    // is doubled, and 42 is written as 0000002a.
    EXPECT_EQ(ReadFile(Hive("system.reg")), "REGEDIT4\r\n\r\n"
                                            "[HKEY_LOCAL_MACHINE\\Enum]\r\n\r\n"
                                            "[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"
                                            "[HKEY_LOCAL_MACHINE\\Software\\Kestal]\r\n"
                                            "@=\"default\"\r\n"
                                            "\"Path\"=\"C:\\\\WINDOWS\"\r\n"
                                            "\"Count\"=dword:0000002a\r\n"
                                            "\"Blob\"=hex:01,02,ff\r\n\r\n");
    // Changes to one root must not create the file of the other.
    EXPECT_FALSE(std::filesystem::exists(Hive("user.reg")));
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheirSpelling) {
    HKEY first = Create(HKEY_CURRENT_USER, "Software\\Kestal");
    ASSERT_EQ(SetString(first, "Top", "12"), ERROR_SUCCESS);

    HKEY second;
    DWORD disposition = 0;
    // Differs from the first path in case and has a backslash at the end, but must open the same
    // key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\kestal\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &second, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(Query(second, "TOP"), "12");
    // Replaces the data of Top. The value keeps the name it was first given, which the enumeration
    // below reads back.
    ASSERT_EQ(SetString(second, "TOP", "13"), ERROR_SUCCESS);

    char name[16];
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumValueA(first, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Top");
    EXPECT_EQ(Query(first, "top"), "13");
    // A single entry shows that the second spelling did not add a key beside the first.
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
    RegCloseKey(first);
    RegCloseKey(second);
}

TEST_F(Registry, ClassesRootIsSoftwareClassesOfTheMachine) {
    HKEY clsid = Create(HKEY_CLASSES_ROOT, "CLSID\\{X}");
    ASSERT_EQ(SetString(clsid, nullptr, "ASIO"), ERROR_SUCCESS);

    HKEY viaMachine;
    // The key was created through HKEY_CLASSES_ROOT and is found below Software\Classes of the
    // machine, again in another case.
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\classes\\clsid\\{x}", 0, KEY_ALL_ACCESS, &viaMachine),
        ERROR_SUCCESS);
    EXPECT_EQ(Query(viaMachine, nullptr), "ASIO");
    // Both handles are open at once, and what one writes the other reads at once: there is one key
    // with two paths, not two copies.
    ASSERT_EQ(SetString(viaMachine, "Via", "machine"), ERROR_SUCCESS);
    EXPECT_EQ(Query(clsid, "via"), "machine");
    RegCloseKey(viaMachine);
    RegCloseKey(clsid);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\{X}"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{X}", 0, KEY_READ, &viaMachine),
              ERROR_FILE_NOT_FOUND);
    // Only the last key of the path was deleted; its parent stays.
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), std::vector<std::string>{"CLSID"});
    EXPECT_FALSE(std::filesystem::exists(Hive("user.reg")));
}

TEST_F(Registry, ReportsWindowsErrors) {
    // The child is needed by two cases: it keeps Parent from being deleted, and it makes index 1
    // the first one past the end.
    HKEY parent = Create(HKEY_LOCAL_MACHINE, "Software\\Parent\\Child");
    RegCloseKey(parent);
    parent = Create(HKEY_LOCAL_MACHINE, "Software\\Parent");
    // These two handles reach the same key with different rights, so a refusal depends on the
    // handle and not on the key.
    HKEY readOnly = Create(HKEY_LOCAL_MACHINE, "Software", KEY_READ);
    HKEY writeOnly = Create(HKEY_LOCAL_MACHINE, "Software", KEY_SET_VALUE);
    // Closed right away, to have a handle that was valid once but must no longer be accepted.
    HKEY closed = Create(HKEY_LOCAL_MACHINE, "Software");
    RegCloseKey(closed);
    HKEY out;
    BYTE data[4];
    DWORD size = 4;
    char name[8];
    DWORD nameSize = sizeof name;

    struct Case {
        const char* what;
        std::function<LONG()> call;
        DWORD error;
    };
    // Each call must fail, so no case changes what the next one sees. Some also fix the order of
    // the checks: "x" doesn't exist, yet reading it through the write-only handle or deleting it
    // through the read-only one gives ERROR_ACCESS_DENIED, not ERROR_FILE_NOT_FOUND. So rights are
    // checked before the look-up.
    const Case cases[] = {
        {"closed handle", [&] { return SetString(closed, "x", "y"); }, ERROR_INVALID_HANDLE},
        {"closed handle closed again", [&] { return RegCloseKey(closed); }, ERROR_INVALID_HANDLE},
        {"null handle", [&] { return RegOpenKeyExA(HKEY(), "x", 0, KEY_READ, &out); }, ERROR_INVALID_HANDLE},
        {"made-up handle",
         [&] { return RegQueryValueExA(HKEY(0x1234u), "x", nullptr, nullptr, nullptr, nullptr); },
         ERROR_INVALID_HANDLE},
        {"missing key", [&] { return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Nope", 0, KEY_READ, &out); },
         ERROR_FILE_NOT_FOUND},
        {"missing value", [&] { return RegQueryValueExA(parent, "nope", nullptr, nullptr, data, &size); },
         ERROR_FILE_NOT_FOUND},
        {"missing default value",
         [&] { return RegQueryValueExA(parent, nullptr, nullptr, nullptr, data, &size); },
         ERROR_FILE_NOT_FOUND},
        {"delete missing value", [&] { return RegDeleteValueA(parent, "nope"); }, ERROR_FILE_NOT_FOUND},
        {"delete missing key", [&] { return RegDeleteKeyA(parent, "Nope"); }, ERROR_FILE_NOT_FOUND},
        {"delete key with subkeys", [&] { return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Parent"); },
         ERROR_ACCESS_DENIED},
        {"delete a root key", [&] { return RegDeleteKeyA(HKEY_CURRENT_USER, ""); }, ERROR_ACCESS_DENIED},
        {"write through KEY_READ", [&] { return SetString(readOnly, "x", "y"); }, ERROR_ACCESS_DENIED},
        {"delete value through KEY_READ", [&] { return RegDeleteValueA(readOnly, "x"); },
         ERROR_ACCESS_DENIED},
        {"create through KEY_READ",
         [&] { return RegCreateKeyExA(readOnly, "New", 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr); },
         ERROR_ACCESS_DENIED},
        {"read through KEY_SET_VALUE",
         [&] { return RegQueryValueExA(writeOnly, "x", nullptr, nullptr, data, &size); },
         ERROR_ACCESS_DENIED},
        {"enumerate through KEY_SET_VALUE",
         [&] { return RegEnumKeyExA(writeOnly, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr); },
         ERROR_ACCESS_DENIED},
        {"subkeys past the end",
         [&] { return RegEnumKeyExA(parent, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr); },
         ERROR_NO_MORE_ITEMS},
        {"values past the end",
         [&] { return RegEnumValueA(parent, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr); },
         ERROR_NO_MORE_ITEMS},
        {"leading backslash",
         [&] { return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "\\Software", 0, KEY_READ, &out); },
         ERROR_BAD_PATHNAME},
        {"empty name inside a path",
         [&] { return RegCreateKeyExA(parent, "a\\\\b", 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr); },
         ERROR_BAD_PATHNAME},
        {"key name of 256 characters",
         [&] {
             // One character more than the 255 a key name may have.
             std::string longName(256, 'k');
             return RegCreateKeyExA(parent, longName.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &out,
                                    nullptr);
         },
         ERROR_INVALID_PARAMETER},
        {"line break in a value name", [&] { return SetString(parent, "a\r\nb", "x"); },
         ERROR_INVALID_PARAMETER},
        {"data size without data", [&] { return RegSetValueExA(parent, "x", 0, REG_BINARY, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"data without size", [&] { return RegQueryValueExA(parent, "x", nullptr, nullptr, data, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"no result handle",
         [&] { return RegCreateKeyExA(parent, "x", 0, nullptr, 0, KEY_READ, nullptr, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), LONG(c.error)) << c.what;
    // Also covers the path a\\b: its first part is valid, but must not be created when a later
    // part is refused. The path has to be checked as a whole first.
    EXPECT_EQ(SubKeys(parent), std::vector<std::string>{"Child"}) << "nothing was created";
    for (HKEY key : {parent, readOnly, writeOnly})
        RegCloseKey(key);
}

TEST_F(Registry, SizesIncludeTheTerminatingZero) {
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    ASSERT_EQ(SetString(key, "Name", "abc"), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // Without a buffer the call only reports the type and the size: three letters and the zero
    // make 4.
    ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);

    char buffer[8] = "zzzzzzz";
    // One byte too few. The call fails, but size then holds the 4 bytes that are needed, so a
    // caller can try again.
    size = 3;
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    size = 4;
    ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    // Compares the whole buffer: four bytes were written and the filler after them is untouched.
    EXPECT_EQ(std::memcmp(buffer, "abc\0zzz", 8), 0);

    char name[5];
    DWORD nameSize = 4; // "Name" needs 5 with its zero
    size = sizeof buffer;
    EXPECT_EQ(
        RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
        ERROR_MORE_DATA);
    // Now the name fits exactly and only the data is too large. The name is still delivered, and
    // size gives the bytes the data needs.
    nameSize = 5;
    size = 2;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_STREQ(name, "Name");
    // On the way in the name size counts the zero, on the way out it doesn't: 5 goes in and 4
    // comes back. The data size counts the zero both times.
    EXPECT_EQ(nameSize, 4u);
    EXPECT_EQ(size, 4u);

    RegCloseKey(Create(key, "Subkey"));
    nameSize = 6;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
    // Starts from ones, so the zeros checked below must come from the call. No write time is
    // reported.
    FILETIME written{1, 1};
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                               &maxValueName, &maxValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 1u);
    // The longest names are counted without their zero, 6 for Subkey and 4 for Name, while the
    // longest data includes it.
    EXPECT_EQ(maxSubKey, 6u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(maxValueName, 4u);
    EXPECT_EQ(maxValue, 4u);
    EXPECT_EQ(written.dwLowDateTime | written.dwHighDateTime, 0u);
    RegCloseKey(key);
}

TEST_F(Registry, AnEmptyValueReadsAsNoBytes) {
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    // Null data is accepted because the size is 0; with a size of 4 it is ERROR_INVALID_PARAMETER,
    // as tested above.
    ASSERT_EQ(RegSetValueExA(key, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    BYTE buffer[4] = {7, 7, 7, 7};
    DWORD type = 0, size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 0u);
    // Success with size 0 leaves the buffer alone, so a caller has to go by the size and not by
    // the bytes.
    EXPECT_EQ(buffer[0], 7);
    RegCloseKey(key);
}

TEST_F(Registry, EnumeratesSubkeysByNameAndValuesInCreationOrder) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "K");
    // The same three names serve as subkeys and as values, so the two orders can be compared.
    // Sorting by bytes would put C before a and b; the expected a, b, C needs a comparison without
    // case.
    for (const char* name : {"b", "C", "a"}) {
        RegCloseKey(Create(key, name));
        ASSERT_EQ(SetString(key, name, name), ERROR_SUCCESS);
    }
    EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"a", "b", "C"}));
    std::vector<std::string> values;
    char name[8];
    // Steps through the values as SubKeys does through the keys: size is both input and output and
    // has to be reset each time.
    for (DWORD size = sizeof name; RegEnumValueA(key, DWORD(values.size()), name, &size, nullptr, nullptr,
                                                 nullptr, nullptr) == ERROR_SUCCESS;
         size = sizeof name)
        values.emplace_back(name, size);
    EXPECT_EQ(values, (std::vector<std::string>{"b", "C", "a"}));
    RegCloseKey(key);
}

TEST_F(Registry, DeletingKeysTakesTheLeavesFirst) {
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Enum\\PCI\\VEN_1"));
    // Refused while VEN_1 exists. Once that is gone, the same call succeeds two lines further
    // down.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\PCI"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "enum\\pci\\ven_1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\PCI"), ERROR_SUCCESS);
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Enum");
    EXPECT_EQ(RegDeleteKeyA(key, ""), ERROR_SUCCESS) << "an empty name deletes the key itself";
    // Deleting the last key leaves a hive with only its header, not a missing file.
    EXPECT_EQ(ReadFile(Hive("system.reg")), "REGEDIT4\r\n\r\n");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// A handle outlives its key. It stays a valid handle that answers ERROR_KEY_DELETED instead of
// ERROR_INVALID_HANDLE, and it still has to be closed.
TEST_F(Registry, HandlesOfDeletedKeysReportIt) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Gone");
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Gone"), ERROR_SUCCESS);
    HKEY out;
    char name[8];
    DWORD size = sizeof name;
    EXPECT_EQ(SetString(key, "x", "y"), ERROR_KEY_DELETED);
    EXPECT_EQ(Query(key, "x"), "error " + std::to_string(ERROR_KEY_DELETED));
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    // Creating a subkey must not bring the deleted parent back, as the empty list at the end
    // confirms.
    EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE), std::vector<std::string>{});
}

TEST_F(Registry, SeesTheFileAsAnotherProcessLeftIt) {
    HKEY key = Create(HKEY_CURRENT_USER, "K");
    ASSERT_EQ(SetString(key, "v", "mine"), ERROR_SUCCESS);
    // Replaces the hive while the handle is open. The handle has to find its key again by path in
    // the new content.
    WriteFile(Hive("user.reg"), "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"theirs\"\n");
    EXPECT_EQ(Query(key, "v"), "theirs");
    // The write must start from the text now on disk. If it started from what this process had
    // read before, "theirs" would turn back into "mine".
    ASSERT_EQ(SetString(key, "w", "mine"), ERROR_SUCCESS);
    // The LF line ends have become CRLF: a write formats the whole hive again and doesn't just add
    // a line.
    EXPECT_EQ(ReadFile(Hive("user.reg")),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"theirs\"\r\n\"w\"=\"mine\"\r\n\r\n");
    RegCloseKey(key);
}

TEST_F(Registry, UnsoundHiveIsReadButNeverWritten) {
    // In each text the fifth line is the bad one: unknown data, a zero byte inside a string, and a
    // hex value that breaks off at its continuation. The second needs an explicit length of 8, or
    // the string would end at the zero.
    const std::string texts[] = {
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Sound]\n\"ok\"=\"1\"\n\"bad\"=what\n",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Sound]\n\"ok\"=\"1\"\n" + std::string("\"x\"=\"\0\"\n", 8),
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Sound]\n\"ok\"=\"1\"\n\"cut\"=hex:01,02,\\",
    };
    for (const std::string& text : texts) {
        WriteFile(Hive("system.reg"), text);
        std::optional<std::string> problem = RegistryHiveProblem(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(problem) << text;
        EXPECT_NE(problem->find("system.reg:5:"), std::string::npos) << *problem;

        HKEY key;
        // Full access is still granted. The later writes are refused because of the state of the
        // hive, not because of the handle.
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Sound", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        EXPECT_EQ(Query(key, "ok"), "1");
        // A write formats the hive from what was parsed, so the line that could not be read would
        // be lost from the file.
        EXPECT_EQ(SetString(key, "new", "x"), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(RegDeleteValueA(key, "ok"), ERROR_REGISTRY_CORRUPT);
        HKEY created;
        EXPECT_EQ(RegCreateKeyExA(key, "New", 0, nullptr, 0, KEY_READ, nullptr, &created, nullptr),
                  ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(ReadFile(Hive("system.reg")), text);
        RegCloseKey(key);
    }
    // The other hive is judged by its own file, so it stays writable.
    EXPECT_FALSE(RegistryHiveProblem(HKEY_CURRENT_USER));
    EXPECT_EQ(SetString(HKEY_CURRENT_USER, "other hive", "fine"), ERROR_SUCCESS);
}

TEST_F(Registry, TransactionWritesOnceAtCommit) {
    {
        // While this object lives, changes are kept in memory: this process sees them, but the
        // file doesn't exist until Commit.
        RegistryTransaction transaction;
        for (int i = 0; i < 50; ++i) {
            HKEY key = Create(HKEY_LOCAL_MACHINE, ("Setup\\Key" + std::to_string(i)).c_str());
            ASSERT_EQ(SetDword(key, "Index", DWORD(i)), ERROR_SUCCESS);
            RegCloseKey(key);
        }
        EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE), std::vector<std::string>{"Setup"}) << "seen before the commit";
        EXPECT_FALSE(std::filesystem::exists(Hive("system.reg")));
        // There can only be one transaction at a time; a second one throws instead of nesting.
        EXPECT_THROW(RegistryTransaction(), std::logic_error);
        ASSERT_EQ(transaction.Commit(), ERROR_SUCCESS);
    }
    std::string committed = ReadFile(Hive("system.reg"));
    // Index 49 is 31 in hex, so this is the last key of the loop, complete with its value.
    EXPECT_NE(committed.find("[HKEY_LOCAL_MACHINE\\Setup\\Key49]\r\n\"Index\"=dword:00000031"),
              std::string::npos);
    {
        RegistryTransaction dropped;
        // Succeeds inside the transaction, but the scope ends without Commit. That drops the
        // change both on disk and in memory.
        ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Setup\\Key0"), ERROR_SUCCESS);
    }
    EXPECT_EQ(ReadFile(Hive("system.reg")), committed);
    HKEY key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Setup\\Key0", 0, KEY_READ, &key), ERROR_SUCCESS)
        << "a dropped change is undone in this process too";
    RegCloseKey(key);
}

TEST_F(Registry, MachineWithoutRegistryFolder) {
    std::filesystem::remove_all(machine.root() / "registry");
    HKEY key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Without the folder, reads behave as on an empty registry, but a write fails and doesn't
    // create the folder.
    EXPECT_EQ(SetString(HKEY_CURRENT_USER, "x", "y"), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(machine.root() / "registry"));
}

} // namespace
