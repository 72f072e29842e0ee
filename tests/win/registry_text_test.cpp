// REGEDIT4 files imported into and exported from a machine's registry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/win/errors.h"
#include "platform/win/registry.h"
#include "platform/win/registry_text.h"
#include "tests/support/temp_machine.h"

using namespace win;

namespace {

// Each level brings its own leading backslash, so the result can follow a root name directly: 2
// gives \k\k.
std::string Deep(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "\\k";
    return path;
}

// Gives each test a machine of its own. Import and Export go through the tested functions, while
// HiveText reads the hive file itself, so tests can compare its exact bytes before and after a
// call.
class RegistryText : public ::testing::Test {
protected:
    std::string HiveText(const char* name) const {
        std::ifstream in(machine.root() / "registry" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A failed ASSERT leaves just this helper; the calling test runs on and is marked failed.
    void Import(const std::string& text) {
        std::string error;
        ASSERT_TRUE(ImportRegistryText(text, "test.reg", error)) << error;
    }

    std::string Export(const char* key) {
        std::string text, error;
        EXPECT_TRUE(ExportRegistryKey(key, text, error)) << error;
        return text;
    }

    static bool Exists(HKEY root, const char* path) {
        HKEY key;
        if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    zorvtest::TempMachine machine;
};

TEST_F(RegistryText, ImportMergesAsRegeditDoes) {
    Import("REGEDIT4\n\n"
           "[HKEY_LOCAL_MACHINE\\Enum\\PCI\\VEN_1\\Inst]\n\"Driver\"=\"MEDIA\\\\0001\"\n"
           "[HKEY_LOCAL_MACHINE\\Enum\\Other]\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n"
           "\"Zorv7Manager\"=\"zorv795.exe\"\n\"Keep\"=\"x\"\n");
    // Names match without regard to case, so ENUM\PCI removes Enum\PCI together with its subkey.
    // Deleting the absent key Missing and the absent value Absent is no error. HKLM is accepted as
    // a short root name.
    Import("REGEDIT4\n\n"
           "[-HKEY_LOCAL_MACHINE\\ENUM\\PCI]\n"
           "[-HKEY_LOCAL_MACHINE\\Enum\\Missing]\n"
           "[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n\"Zorv7Manager\"=-\n\"Absent\"=-\n"
           "[HKEY_CLASSES_ROOT\\CLSID\\{X}]\n@=\"ASIO\"\n"
           "[HKEY_CURRENT_USER\\software\\kestal]\n\"n\"=dword:00000001\n");

    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, "Enum\\PCI"));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, "Enum\\Other"));
    // HKEY_CLASSES_ROOT is a view of Software\Classes in HKEY_LOCAL_MACHINE, so the imported class
    // appears there.
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{X}"));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "Software\\Kestal"));
    HKEY run;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                            KEY_READ, &run),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(run, "Zorv7Manager", nullptr, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(run, "Keep", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegCloseKey(run);
}

TEST_F(RegistryText, FailedImportChangesNothing) {
    Import("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Before]\n\"v\"=\"1\"\n");
    const std::string system = HiveText("system.reg");
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // The first four texts begin with a valid New key, so an import that applied lines as it went
    // would leave it behind. In the deep case, 511 levels plus the two of Software\Classes make
    // 513 below HKEY_LOCAL_MACHINE; the refusal comes after the deletion of Before, which must be
    // undone too. The UTF-16 text needs its length given because it holds a zero byte.
    const Case cases[] = {
        {"bad line", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\New]\n\"v\"=what\n", "test.reg:4: unknown value data"},
        {"unknown root", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\New]\n[HKEY_USERS\\x]\n",
         "test.reg:4: unknown root key"},
        {"root deletion", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\New]\n[-HKEY_CURRENT_USER]\n",
         "test.reg:3: a root key"},
        {"key the API refuses (too deep below HKEY_CLASSES_ROOT)",
         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\New]\n[-HKEY_LOCAL_MACHINE\\Before]\n[HKEY_CLASSES_ROOT" +
             Deep(511) + "]\n",
         "test.reg:5: invalid name or data"},
        {"UTF-16 file", std::string("\xFF\xFEW\0", 4), "test.reg:1: UTF-16"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ImportRegistryText(c.text, "test.reg", error)) << c.what;
        // rfind from position 0 tests for a prefix, so the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(HiveText("system.reg"), system) << c.what;
        // The setup writes nothing to HKEY_CURRENT_USER, so even an empty user hive would be a
        // trace of the failed import.
        EXPECT_FALSE(std::filesystem::exists(machine.root() / "registry" / "user.reg")) << c.what;
    }
}

TEST_F(RegistryText, ImportIntoAnUnsoundHiveIsUndone) {
    Import("REGEDIT4\n\n[HKEY_CURRENT_USER\\Before]\n");
    const std::string user = HiveText("user.reg");
    // The temporary stream closes at the end of this statement, so the damaged file is complete
    // before the import reads it.
    std::ofstream(machine.root() / "registry" / "system.reg", std::ios::binary)
        << "REGEDIT4\n\"stray\"=\"1\"\n";
    std::string error;
    // The user key comes first and is acceptable by itself; the failure in the other hive must
    // take it back as well.
    EXPECT_FALSE(ImportRegistryText("REGEDIT4\n[HKEY_CURRENT_USER\\New]\n[HKEY_LOCAL_MACHINE\\New]\n",
                                    "t.reg", error));
    EXPECT_NE(error.find("t.reg:3: the hive is not written"), std::string::npos) << error;
    EXPECT_NE(error.find("system.reg:2: value line outside a key"), std::string::npos) << error;
    EXPECT_EQ(HiveText("user.reg"), user);
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "New"));
}

TEST_F(RegistryText, ExportedSubtreeImportsBackTheSame) {
    Import("REGEDIT4\n\n"
           "[HKEY_CURRENT_USER\\Software\\Kestal\\zorv7mix.ini\\frmAnalogInp]\n\"Top\"=\"12\"\n\"Hints\"="
           "dword:00000001\n"
           "[HKEY_CURRENT_USER\\Software\\Kestal\\zorv7mix.ini\\frmDigOut]\n"
           "[HKEY_CURRENT_USER\\Software\\Other]\n\"x\"=\"y\"\n");
    // The key is asked for in another case, yet the output has the stored spelling. Parents
    // without values get a header too, and the sibling Other stays out.
    std::string exported = Export("hkey_current_user\\software\\KESTAL");
    EXPECT_EQ(exported, "REGEDIT4\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Kestal]\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Kestal\\zorv7mix.ini]\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Kestal\\zorv7mix.ini\\frmAnalogInp]\r\n"
                        "\"Top\"=\"12\"\r\n\"Hints\"=dword:00000001\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Kestal\\zorv7mix.ini\\frmDigOut]\r\n\r\n");

    // Removing the subtree first makes the second import rebuild it from the text alone.
    Import("REGEDIT4\n[-HKEY_CURRENT_USER\\Software\\Kestal]\n");
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "Software\\Kestal"));
    Import(exported);
    EXPECT_EQ(Export("HKCU\\Software\\Kestal"), exported);
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "Software\\Other"));
}

TEST_F(RegistryText, ExportOfClassesRootKeepsItsName) {
    Import("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{X}]\n@=\"ASIO\"\n");
    // The key was made through HKEY_LOCAL_MACHINE, but the output uses the root name given in the
    // request.
    EXPECT_EQ(Export("HKEY_CLASSES_ROOT\\clsid"), "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID]\r\n\r\n[HKEY_"
                                                  "CLASSES_ROOT\\CLSID\\{X}]\r\n@=\"ASIO\"\r\n\r\n");
}

TEST_F(RegistryText, ExportNamesWhatIsWrong) {
    struct Case {
        const char* key;
        const char* error;
    };
    for (const Case& c : {Case{"HKEY_USERS\\x", "unknown root key \"HKEY_USERS\""},
                          Case{"HKEY_LOCAL_MACHINE\\Nope", "no key HKEY_LOCAL_MACHINE\\Nope"}}) {
        std::string text, error;
        EXPECT_FALSE(ExportRegistryKey(c.key, text, error)) << c.key;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
