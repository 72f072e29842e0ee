/*
 * Checks how Windows paths become full DOS paths and then host paths inside a temporary machine,
 * together with wildcard matching, the system directories and the choice of the machine's root.
 * FullDosPath works on the text alone and settles drive, current directory, dots and length.
 * HostPath then fits the result to the names that really exist below drive C. Failures are told
 * apart by the last error value, which the tests clear first where an old value could mislead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/paths.h"
#include "tests/support/temp_machine.h"

using namespace win;

TEST(DosPath, NormalisesToDriveC) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Names without a leading backslash, with or without "C:", start from C:\WINDOWS. Surplus ".."
    // steps stop at the root, so "C:\..\..\etc\passwd" becomes "C:\etc\passwd". Dots and spaces at
    // the end of a name are dropped, slashes turn into backslashes and the drive letter becomes a
    // capital, while other letters keep their case.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\system.ini", "C:\\WINDOWS\\system.ini"},
             {"c:/windows/./system/../system.ini", "C:\\windows\\system.ini"},
             {"\\inf\\oem1.inf", "C:\\inf\\oem1.inf"},
             {"system.ini", "C:\\WINDOWS\\system.ini"},
             {"C:system.ini", "C:\\WINDOWS\\system.ini"},
             {"C:\\..\\..\\etc\\passwd", "C:\\etc\\passwd"},
             {"C:\\WINDOWS\\name. . ", "C:\\WINDOWS\\name"},
             {"C:\\", "C:\\"},
         }) {
        auto full = FullDosPath(c.in);
        ASSERT_TRUE(full) << c.in;
        EXPECT_EQ(*full, c.out) << c.in;
    }
}

TEST(DosPath, RefusesWhatIsNotOnDriveC) {
    struct Case {
        const char* in;
        DWORD error;
    };
    for (auto c : std::initializer_list<Case>{
             {"D:\\file", ERROR_PATH_NOT_FOUND},
             {"\\\\server\\share\\x", ERROR_PATH_NOT_FOUND},
             {"C:\\a<b", ERROR_INVALID_NAME},
             {"C:\\*.inf", ERROR_INVALID_NAME},
             {"", ERROR_PATH_NOT_FOUND},
         }) {
        // Cleared for each case, so that a value left by the case before cannot pass for this
        // one's error.
        SetLastError(0);
        EXPECT_FALSE(FullDosPath(c.in)) << c.in;
        EXPECT_EQ(GetLastError(), c.error) << c.in;
    }
    // 3 + 300 = 303 characters, more than MAX_PATH, which is 260. Each character is valid, so only
    // the length can be the reason.
    EXPECT_FALSE(FullDosPath("C:\\" + std::string(300, 'a')));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST(DosPath, HostPathMatchesExistingNamesWithoutRegardToCase) {
    zorvtest::TempMachine machine;
    auto system = machine.drive_c() / "WINDOWS" / "SYSTEM";
    std::filesystem::create_directories(system);
    std::ofstream(system / "Zorv7.DRV") << "x";
    // The parts exist under other spellings, and the host path must take the spelling found on
    // disk.
    auto host = HostPath("c:\\windows\\system\\ZORV7.drv");
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, system / "Zorv7.DRV");
    auto missing = HostPath("C:\\Windows\\New Folder\\File.TXT");
    ASSERT_TRUE(missing);
    // "Windows" exists and takes its spelling from disk; "New Folder" and "File.TXT" do not exist
    // and keep the caller's. A missing file is no error, so the result can be used to create one.
    EXPECT_EQ(*missing, machine.drive_c() / "WINDOWS" / "New Folder" / "File.TXT");
    auto escaped = HostPath("C:\\..\\..\\..\\etc\\passwd");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(*escaped, machine.drive_c() / "etc" / "passwd");
}

TEST(DosPath, SymbolicLinksAreNotFollowed) {
    zorvtest::TempMachine machine;
    // The link points out of the machine's folder. Following it would let a DOS path reach the
    // host's own /etc.
    std::filesystem::create_directory_symlink("/etc", machine.drive_c() / "WINDOWS" / "link");
    SetLastError(0);
    EXPECT_FALSE(HostPath("C:\\WINDOWS\\link\\passwd"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(Wildcards, FollowTheWindowsRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    for (auto c : std::initializer_list<Case>{
             {"*.inf", "oem1.inf", true},
             {"*.inf", "OEM1.INF", true},
             {"*.inf", "oem1.info", false},
             {"*.inf", "inf", false},
             {"oem*.inf", "oem.inf", true},
             {"oem*.inf", "OEM12.Inf", true},
             {"oem*.inf", "xoem1.inf", false},
             {"oem*.inf", "oem1.inf.bak", false},
             {"*", "anything.at.all", true},
             {"*.*", "noextension", true},
             {"*.", "noextension", true},
             {"*.", "has.ext", false},
             {"a?c", "abc", true},
             {"a?c", "ac", false},
             {"abc?", "abc", true},
             {"a?.txt", "a.txt", true},
             {"a??.txt", "ab.txt", true},
             {"*a*b", "xxaxxb", true},
             {"*a*b", "xxaxxbx", false},
         }) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST(Directories, CopyIntoTheCallersBuffer) {
    char buffer[MAX_PATH];
    // On success the result is the length without the closing zero: 10 here and 17 for the system
    // directory. When the buffer is too small it is the size needed, zero included: 17 + 1 = 18.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectoryA(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    char small[4];
    EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), 18u);
}

// A driver request asks which machine is chosen on every call: the environment is read again only
// once the process has said that it changed.
TEST(MachineRootChoice, ReadsTheEnvironmentOnlyAfterItWasSaidToChange) {
    zorvtest::TempMachine machine;
    // Holds what the caller saw last. It starts out without a root, so the first question reports
    // a change and fills in the prefix.
    MachineRootChoice seen;
    EXPECT_TRUE(MachineRootChanged(seen));
    EXPECT_EQ(seen.prefix, machine.root().string());
    EXPECT_FALSE(MachineRootChanged(seen));

    ::setenv("ZORV_PREFIX", "/elsewhere", 1);
    // The variable differs by now, but nobody has announced it, so the remembered choice still
    // stands.
    EXPECT_FALSE(MachineRootChanged(seen));
    MachineEnvironmentChanged();
    EXPECT_TRUE(MachineRootChanged(seen));
    EXPECT_EQ(seen.prefix, "/elsewhere");
    MachineEnvironmentChanged();
    EXPECT_FALSE(MachineRootChanged(seen)); // said to change, but chooses the same root

    ::setenv("ZORV_PREFIX", machine.root().c_str(), 1);
    // The variable names the temporary machine's root again, which differs from "/elsewhere" and
    // so counts as a change.
    MachineEnvironmentChanged();
    EXPECT_TRUE(MachineRootChanged(seen));
}
