// The uninstaller's plain routines: FirstWord, the error texts, the class-branch rule and the .inf scan.
#include <gtest/gtest.h>

#include "platform/vcl/exceptions.h"
#include "tests/support/temp_machine.h"
#include "tests/uninstaller/machine_edit.h"
#include "uninstaller/class_branch.h"
#include "uninstaller/inf_scan.h"
#include "uninstaller/remove_error.h"
#include "uninstaller/text.h"

using namespace uninstaller;

namespace {

struct FirstWordCase {
    std::string text;
    std::string word;
};

class FirstWordTest : public ::testing::TestWithParam<FirstWordCase> {};

TEST_P(FirstWordTest, IsTheTextBeforeTheFirstBlank) {
    EXPECT_EQ(FirstWord(GetParam().text), GetParam().word);
}

// Only a blank ends the word: a tab or a dot stays part of it, which keeps a name like "Zorv7.DRV"
// apart from "Zorv7". A leading blank gives an empty word, as the empty text does.
INSTANTIATE_TEST_SUITE_P(Texts, FirstWordTest,
                         ::testing::Values(FirstWordCase{"Zorv7", "Zorv7"},
                                           FirstWordCase{"ZORV7 II", "ZORV7"},
                                           FirstWordCase{"zorv7  two blanks", "zorv7"},
                                           FirstWordCase{" leading", ""}, FirstWordCase{"", ""},
                                           FirstWordCase{"Zorv7\tII", "Zorv7\tII"},
                                           FirstWordCase{"Zorv7.DRV x", "Zorv7.DRV"}));

// The name is the text that goes with the code. It shows up in the messages of code 1 and
// kDamagedRegistry; code 6 is given "key" and drops it.
struct ErrorCase {
    std::int32_t code;
    std::string name;
    std::string text;
};

class RemoveErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

// Checks the free function and the exception against the same text, so the two cannot drift apart:
// the message must be the leading line, a CR LF and exactly what RemoveErrorText returns.
TEST_P(RemoveErrorTextTest, IsTheCodesTextAndTheErrorsMessageFollowsTheLeadingLine) {
    const ErrorCase& c = GetParam();
    EXPECT_EQ(RemoveErrorText(c.code, c.name), c.text);
    ERemoveError error(c.code, c.name);
    EXPECT_EQ(error.Code, c.code);
    EXPECT_EQ(error.Message(), "Error while removing Zorv 7 components.\r\n" + c.text);
}

// 0, 6 and -17 have no text of their own and fall back to "Code: " and the number, sign included.
INSTANTIATE_TEST_SUITE_P(
    Codes, RemoveErrorTextTest,
    ::testing::Values(
        ErrorCase{1, "ENUM\\PCI\\VEN_6B3D&DEV_2A71",
                  "Could not remove registry entry ENUM\\PCI\\VEN_6B3D&DEV_2A71."},
        ErrorCase{
            2, "",
            "Could not remove all driver files. This is not critical because this files will be overwritten "
            "by new driver files."},
        ErrorCase{3, "", "Could not update \"system.ini\"."},
        ErrorCase{4, "", "Could not update \"control.ini\"."},
        ErrorCase{5, "", "Could not delete .inf file(s)."},
        ErrorCase{kDamagedRegistry, "C:\\system.reg:1: missing the REGEDIT4 header line",
                  "The registry is damaged (C:\\system.reg:1: missing the REGEDIT4 header line) and was left "
                  "as it is. Repair the file or restore it from a backup, then run this program again."},
        ErrorCase{0, "", "Code: 0"}, ErrorCase{6, "key", "Code: 6"}, ErrorCase{-17, "", "Code: -17"}));

// Catching by the base class is the point here: if ERemoveError did not derive from
// vcl::Exception, it would pass the handler and fail the test as an uncaught exception.
TEST(ERemoveError, IsALibraryException) {
    try {
        throw ERemoveError(5);
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), "Error while removing Zorv 7 components.\r\nCould not delete .inf file(s).");
    }
}

// A key as an entry might name it, and whether it lies at or below an instance of a driver class.
struct BranchCase {
    std::string key;
    bool below;
};

class ClassBranchTest : public ::testing::TestWithParam<BranchCase> {};

TEST_P(ClassBranchTest, AcceptsOnlyPlainKeysOfAClassInstance) {
    EXPECT_EQ(NamesDriverClassInstance(GetParam().key), GetParam().below) << GetParam().key;
}

// A key needs both a class and an instance below the branch: Media\0001 passes and so does
// anything plain beneath it, while Media alone does not. The prefix has to end at a backslash, so
// Classes\Media and ClassMedia fail, and empty, "." or ".." parts are refused instead of being
// resolved.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClassBranchTest,
    ::testing::Values(BranchCase{"System\\CurrentControlSet\\Services\\Class\\Media\\0001", true},
                      BranchCase{"SYSTEM\\currentcontrolset\\SERVICES\\class\\Media\\0000", true},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\MEDIA", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\Media\\", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\Media\\0001\\Drivers\\wave",
                                 true},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\", false},
                      BranchCase{"\\System\\CurrentControlSet\\Services\\Class\\Media", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\\\Media", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\Media\\..", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\..\\..\\Enum", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Class\\.", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\Classes\\Media", false},
                      BranchCase{"System\\CurrentControlSet\\Services\\ClassMedia", false},
                      BranchCase{"Software\\Kestal", false}, BranchCase{"", false}));

// A whole file's bytes, kept in a std::string because some cases contain NULs, and whether the
// scan must find the driver's name in them.
struct InfCase {
    std::string bytes;
    bool names;
};

class InfReferencesDriverTest : public ::testing::TestWithParam<InfCase> {
protected:
    // Each case gets its own machine, so no file is left over from the case before.
    zorvtest::TempMachine machine;
};

TEST_P(InfReferencesDriverTest, FindsTheDriversNameInAnyLineUpToACtrlZ) {
    // Written as INF/x.inf and read below as inf\X.INF, so the scan also depends on paths being
    // found without regard to case.
    uninstalltest::WriteFile(machine.windows() / "INF" / "x.inf", GetParam().bytes);
    EXPECT_EQ(InfReferencesDriver("C:\\WINDOWS\\inf\\X.INF"), GetParam().names);
}

// The name counts within one line only, so "Zorv7" and ".DRV" on two lines do not match. A Ctrl-Z
// hides what follows it but not what precedes it. The case with NULs passes its length, 3 + 9 + 1
// = 13, because the literal starts with a NUL and would otherwise be an empty string. The
// 2,097,152-byte cases check that neither size nor one very long line upsets the scan.
INSTANTIATE_TEST_SUITE_P(
    Files, InfReferencesDriverTest,
    ::testing::Values(InfCase{"[Files]\r\nZorv7.DRV\r\n", true}, InfCase{"zorv7.drv", true},
                      InfCase{"a\nb\nCopy=ZoRv7.dRv,x\n", true}, InfCase{"a\rb\rxZORV7.DRVx\r", true},
                      InfCase{"[Files]\r\nZorv7.VXD\r\nzorv7.bit\r\n", false}, InfCase{"", false},
                      InfCase{"Zorv7\r\n.DRV", false},
                      InfCase{"\x1A"
                              "Zorv7.DRV",
                              false},
                      InfCase{"a\r\n\x1A\r\nZorv7.DRV\r\n", false}, InfCase{"Zorv7.DRV\x1A", true},
                      InfCase{std::string("\0\xFF\0Zorv7.DRV\0", 13), true},
                      InfCase{std::string(2 << 20, '\0') + "\nzorv7.drv", true},
                      InfCase{std::string(2 << 20, 'y'), false}));

// A missing file must not look like one that does not name the driver: the empty file in the table
// above gives false, while this one raises. The machine provides the drive on which the path is
// looked up.
TEST(InfReferencesDriver, RaisesAnInOutErrorForAFileThatCannotBeRead) {
    zorvtest::TempMachine machine;
    EXPECT_THROW(InfReferencesDriver("C:\\WINDOWS\\inf\\missing.inf"), vcl::EInOutError);
}

} // namespace
