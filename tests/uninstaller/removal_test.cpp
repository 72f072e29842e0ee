// The removal pass run in-process: what the user sees in which order, and what it takes off.
#include <gtest/gtest.h>

#include "tests/uninstaller/machine_edit.h"
#include "tests/uninstaller/machine_snapshot.h"
#include "tests/uninstaller/removal_oracle.h"
#include "tests/uninstaller/run_fixture.h"

using namespace uninstalltest;
using win::IDNO;
using win::IDOK;
using win::IDYES;

namespace {

// Builds the expected log of a run: the entries before the steps, the twelve entries of AllSteps,
// then the entries after them. Log({"box Warning"}, {"box Info"}) thus gives 14 entries, and
// because the result is compared as a whole, a step that is missing, repeated or out of order
// fails the test.
std::vector<std::string> Log(std::vector<std::string> before, std::vector<std::string> after) {
    std::vector<std::string> log = std::move(before);
    log.insert(log.end(), AllSteps().begin(), AllSteps().end());
    log.insert(log.end(), after.begin(), after.end());
    return log;
}

// Ends in a backslash so that an entry's name can be appended directly.
const std::string kWave = "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\";

} // namespace

TEST_F(UninstallerRun, ShowsEveryStepInOrderAndRestartsOnYes) {
    MakeMachine();
    // Set before the snapshots, so that the key belongs to the earlier state from which
    // ExpectOnlyDriverTracesRemoved works out what has to go.
    SetString(win::HKEY_CURRENT_USER, "software\\kestal\\zorv7mix.ini\\frmAnalogInp", "Left", "10");
    FileSnapshot files = SnapshotFiles(machine.root());
    RegistrySnapshot registry = SnapshotRegistry();

    Run({IDYES, IDYES});

    EXPECT_EQ(log, Log({"box Warning"}, {"box Info"}));
    // An ASSERT, because the lines below index both boxes and would read past the end if one had
    // not opened.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "This program will remove all Zorv 7 software components from your computer.\r\n"
                             "Do you want to proceed?");
    EXPECT_EQ(boxes[0].flags, win::MB_YESNO | win::MB_DEFBUTTON2 | win::MB_ICONSTOP);
    EXPECT_EQ(boxes[1].text, "Zorv 7 components successfully removed.\r\nIt is necessary to restart windows. "
                             "Do you want to do this now?");
    EXPECT_EQ(boxes[1].flags, win::MB_YESNO | win::MB_ICONINFORMATION);
    ExpectOnlyDriverTracesRemoved(machine.root(), files, registry);
    EXPECT_EQ(RestartFlags(), std::vector<unsigned>{6});
}

// The pass is already complete when the final box opens, so the log is the same as after a yes;
// the answer decides only whether a restart request is recorded.
TEST_F(UninstallerRun, NoAtTheFinalBoxRestartsNothing) {
    MakeMachine();
    Run({IDYES, IDNO});
    EXPECT_EQ(log, Log({"box Warning"}, {"box Info"}));
    EXPECT_TRUE(RestartFlags().empty());
}

TEST_F(UninstallerRun, AnInfFileThatCannotBeDeletedStopsThePassWithCode5) {
    MakeMachine();
    std::filesystem::path stuck = Inf() / "other" / "zz.inf";
    WriteFile(stuck, "[Files]\r\nzorv7.drv\r\n");
    MakeReadOnly(stuck);

    // The second answer goes to the error box, which has only an OK button; the final question
    // never appears in this run.
    Run({IDYES, IDOK});

    // Log gives 13 entries here. Cutting two leaves "action Updating windows driver database ... "
    // as the last one, and the two error entries follow it.
    std::vector<std::string> expected = Log({"box Warning"}, {});
    expected.resize(expected.size() - 2); // neither 100 nor "Ready."
    expected.insert(expected.end(), {"action Error.", "box Error"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(boxes.back().text, "Error while removing Zorv 7 components.\r\nCould not delete .inf file(s).");
    EXPECT_EQ(boxes.back().flags, win::MB_OK | win::MB_ICONSTOP);
    EXPECT_TRUE(exists(stuck));
    EXPECT_FALSE(exists(Inf() / "oem0.inf")); // removed before the failure, and stays removed
    EXPECT_TRUE(RestartFlags().empty());
}

// Only "oem*.inf" in inf\ and "*.inf" in inf\other\ are read; a mention after a Ctrl-Z does not count.
TEST_F(UninstallerRun, DeletesTheInfFilesThatNameTheDriverAndNoOthers) {
    // On a bare machine the pass finds nothing of its own to take off, so the differences
    // afterwards come from the files written here.
    MakeMachine(true);
    // One file to write, with its path below Windows(), and whether the pass has to delete it.
    // Inside this test the name hides the fixture's Inf().
    struct Inf {
        std::string path;
        std::string bytes;
        bool goes;
    };
    // The length is passed because the text holds NUL bytes, and without it the string would end
    // after "ELF": 1 + 3 + 2 + 2 + 3 + 1 = 12 bytes. The literal is split after \x7F because the E
    // that follows would otherwise be read as part of the hex escape.
    const std::string binary("\x7F"
                             "ELF\0\0\x01\xFF\r\r\n\0",
                             12);
    // Deleted are files with the name among binary bytes, behind 3,145,728 other bytes in a last
    // line without a line end, and inside a longer word between lone CRs. Kept are those whose
    // name stands after a Ctrl-Z, has a blank in it, or sits in a file that the name patterns
    // leave out (setup.inf, b.txt).
    const std::vector<Inf> infs = {
        {"inf/oem10.inf", binary + "zorv7.drv" + binary, true},
        {"inf/oem11.inf", binary + binary, false},
        {"inf/oem12.inf", "", false},
        {"inf/oem13.inf", std::string(3 << 20, 'x') + "\nZORV7.DRV", true},
        {"inf/oem14.inf",
         "[Files]\r\n\x1A"
         "Zorv7.DRV\r\n",
         false},
        {"inf/OEM15.INF", "[Files]\rfirst\rZorv7.DRVx\r", true},
        {"inf/setup.inf", "Zorv7.DRV\r\n", false},
        {"inf/other/a.inf", "Zorv7.DRV", true},
        {"inf/other/b.txt", "Zorv7.DRV", false},
        {"inf/other/c.inf", "zorv7.dr v", false},
    };
    for (const Inf& inf : infs)
        WriteFile(Windows() / inf.path, inf.bytes);
    FileSnapshot before = SnapshotFiles(machine.root());

    Run({IDYES, IDNO});

    std::vector<std::string> expected;
    for (const Inf& inf : infs)
        if (inf.goes)
            expected.push_back("removed drive_c/WINDOWS/" + inf.path);
    // The table is not in byte order: capitals sort first, so OEM15.INF comes before oem10.inf.
    // The list is sorted to match the order in which Changes reports.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Changes(before, SnapshotFiles(machine.root())), expected);
    EXPECT_EQ(log, Log({"box Warning"}, {"box Info"}));
}

// Entries are matched by containment in any case; an empty or missing "SoftwareKey" takes only the
// entry; another driver's entry stays.
TEST_F(UninstallerRun, RemovesTheDriversMultimediaEntriesAndTheirSoftwareKeysOnly) {
    MakeMachine(true);
    // Both snapshots come before the entries are added. An empty list of changes at the end
    // therefore means that everything the test added has gone and nothing else has.
    RegistrySnapshot before = SnapshotRegistry();
    FileSnapshot files = SnapshotFiles(machine.root());
    SetString(win::HKEY_LOCAL_MACHINE, kWave + "zorv7.drv<0005>", "SoftwareKey", "");
    SetString(win::HKEY_LOCAL_MACHINE, kWave + "ZORV7.DRV<0006>", "Driver", "zorv7.drv");
    // The driver's name stands in the middle of the entry's name, and the software key is written
    // in lower case, while the key itself is created below in mixed case; both must still be
    // matched.
    SetString(win::HKEY_LOCAL_MACHINE, kWave + "x-Zorv7.Drv-y", "SoftwareKey",
              "system\\currentcontrolset\\services\\class\\media\\0007");
    // Creates the software key through a subkey, so the pass has to remove a whole subtree and not
    // just an empty key.
    SetString(win::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\Media\\0007\\Drivers",
              "Driver", "zorv7.drv");

    Run({IDYES, IDNO});

    EXPECT_EQ(Changes(before, SnapshotRegistry()), std::vector<std::string>{});
    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())), std::vector<std::string>{});
}

// A "SoftwareKey" is followed only to an instance of a driver class, written plainly.
class SoftwareKeyOutsideTheBranch
    : public UninstallerRun,
      public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(SoftwareKeyOutsideTheBranch, LeavesTheKeyItNamesAlone) {
    const auto& [kept, value] = GetParam();
    MakeMachine(true);
    // The child also creates the kept key itself. Both are in the snapshot, while the entry that
    // points to the key is added after it, so no changes means that the entry went and the key
    // stayed whole.
    SetString(win::HKEY_LOCAL_MACHINE, kept + "\\Child", "Keep", "1");
    RegistrySnapshot before = SnapshotRegistry();
    SetString(win::HKEY_LOCAL_MACHINE, kWave + "zorv7.drv<0009>", "SoftwareKey", value);

    Run({IDYES, IDNO});

    EXPECT_EQ(Changes(before, SnapshotRegistry()), std::vector<std::string>{});
    EXPECT_EQ(log, Log({"box Warning"}, {"box Info"}));
}

// Each pair is the key that must survive and the "SoftwareKey" value that points at it or nearly
// does. The values cover keys outside the branch, the branch itself, a class without an instance,
// stray or doubled backslashes, dots, and a sibling that merely starts alike (Classes). The four
// ".." steps would climb from Class to the root and down into Software\Kestal if they were
// resolved.
INSTANTIATE_TEST_SUITE_P(
    Values, SoftwareKeyOutsideTheBranch,
    ::testing::Values(
        std::pair{"Software\\Kestal", "Software\\Kestal"},
        std::pair{"System\\CurrentControlSet\\Services\\Class", "System\\CurrentControlSet\\Services\\Class"},
        std::pair{"System\\CurrentControlSet\\Services\\Class\\MEDIA",
                  "System\\CurrentControlSet\\Services\\Class\\MEDIA"},
        std::pair{"System\\CurrentControlSet\\Services\\Class\\Media",
                  "system\\currentcontrolset\\services\\class\\media"},
        std::pair{"System\\CurrentControlSet\\Services\\Class",
                  "System\\CurrentControlSet\\Services\\Class\\"},
        std::pair{"System\\CurrentControlSet\\Services\\Class\\Media",
                  "\\System\\CurrentControlSet\\Services\\Class\\Media"},
        std::pair{"System\\CurrentControlSet\\Services\\Class\\Media",
                  "System\\CurrentControlSet\\Services\\Class\\\\Media"},
        std::pair{"Software\\Kestal",
                  "System\\CurrentControlSet\\Services\\Class\\..\\..\\..\\..\\Software\\Kestal"},
        std::pair{"System\\CurrentControlSet\\Services\\Class",
                  "System\\CurrentControlSet\\Services\\Class\\."},
        std::pair{"System\\CurrentControlSet\\Services\\Classes",
                  "System\\CurrentControlSet\\Services\\Classes"},
        std::pair{"System\\CurrentControlSet\\Services\\Class\\Media\\0000",
                  "System\\CurrentControlSet\\Services\\Class\\Media\\0000\\"}));

// Lines the edits do not touch stay byte for byte, whatever their line ends; text behind a Ctrl-Z
// is no part of the file.
TEST_F(UninstallerRun, KeepsEveryOtherLineOfTheIniFilesWhateverTheirLineEnds) {
    MakeMachine(true);
    // [zorv7] goes up to the next header together with its blank line, and so does the indented
    // [ZORV7 II]. [Zorv7x] and [Zorv7.DRV] stay because their first words differ. [Zorv7 last]
    // goes only as far as the Ctrl-Z, which stays with everything behind it.
    WriteFile(Windows() / "system.ini",
              "[boot]\nshell=Explorer.exe\r\n[zorv7]\nCards=1\n\n  [ZORV7 II]  \r\nx=1\r\n[Zorv7x]\nk=v\n"
              "[Zorv7.DRV]\rk=v\n[mci]\r\n[Zorv7 last]\nk=v\x1A[Zorv7]\r\n");
    // The applet's line goes in any case and with blanks around the equals sign, but only from
    // [MMCPL]. The same line in [Zorv7Applet] stays, still without a line end.
    WriteFile(Windows() / "control.ini",
              "[MMCPL]\nzorv7applet = x\nJoystick=joy.cpl\n[Zorv7Applet]\nZorv7Applet=y");

    Run({IDYES, IDNO});

    EXPECT_EQ(ReadFile(Windows() / "system.ini"),
              "[boot]\nshell=Explorer.exe\r\n[Zorv7x]\nk=v\n[Zorv7.DRV]\rk=v\n[mci]\r\n\x1A[Zorv7]\r\n");
    EXPECT_EQ(ReadFile(Windows() / "control.ini"), "[MMCPL]\nJoystick=joy.cpl\n[Zorv7Applet]\nZorv7Applet=y");
}
