// zorv7ui as a person meets it: started headless on a machine made by zorvctl, its boxes answered and
// its progress window read through the automation socket.
#include <gtest/gtest.h>

#include "platform/win/exit_windows.h"
#include "platform/win/msgbox.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_machine.h"
#include "tests/uninstaller/machine_edit.h"
#include "tests/uninstaller/machine_snapshot.h"
#include "tests/uninstaller/removal_oracle.h"
#include "tests/uninstaller/running_uninstaller.h"

using namespace uninstalltest;
using nlohmann::json;

namespace {

const std::string kWarning = "This program will remove all Zorv 7 software components from your computer.\r\n"
                             "Do you want to proceed?";
const std::string kFinal = "Zorv 7 components successfully removed.\r\nIt is necessary to restart windows. "
                           "Do you want to do this now?";
const std::string kPrivateFiles =
    "Could not remove all driver files. This is not critical because this files "
    "will be overwritten by new driver files.";
// A typed empty list, because EXPECT_EQ cannot deduce a type from bare braces.
const std::vector<std::string> kNothing;
// The in-use check deletes it before the progress window opens.
const std::string kDriver = "drive_c/WINDOWS/SYSTEM/Zorv7.DRV";

// Builds the same three fields that Seen keeps, so an expected box and a real one compare as equal
// JSON objects.
json Box(const std::string& caption, const std::string& text, win::UINT flags) {
    return {{"caption", caption}, {"text", text}, {"flags", flags}};
}

// The box without what the comparison leaves aside (owner, buttons).
json Seen(const json& box) {
    // When the program ends without a box there is no object to index. The null result then fails
    // the comparison with a readable message.
    return box.is_object() ? Box(box["caption"], box["text"], box["flags"]) : json();
}

// Runs the real program against a machine that each test prepares first. The usual order is
// CreateMachine, any special setup, Snapshot, StartAndProceed, the checks on the boxes,
// AnswerLastBox, and only then the comparison with the snapshots, because the program has ended by
// that point.
class Uninstaller : public ::testing::Test {
protected:
    void Snapshot() {
        files = SnapshotFiles(machine.root());
        registry = SnapshotRegistry();
    }
    // Starts the program and says yes at its warning.
    void StartAndProceed() {
        // emplace starts the program, so the machine must be ready before this call.
        EXPECT_EQ(Seen(program.emplace().WaitForBox()),
                  Box("Warning", kWarning, win::MB_YESNO | win::MB_DEFBUTTON2 | win::MB_ICONSTOP));
        EXPECT_FALSE(program->ProgressWindow());
        program->Answer("yes");
    }
    // The box's answer ends the program, with no box after it.
    void AnswerLastBox(const std::string& button) {
        program->Answer(button);
        // A null box means that the program ended without opening another one. The exit code is 0
        // after errors as well as after a complete pass.
        EXPECT_EQ(program->WaitForBox(), json());
        EXPECT_EQ(program->WaitForExit(), 0);
    }
    std::vector<unsigned> RestartFlags() const {
        std::vector<unsigned> flags;
        for (const auto& request : win::ReadExitWindowsRequests())
            flags.push_back(request.flags);
        return flags;
    }
    std::filesystem::path System() const { return machine.system(); }

    // Declared before the program and therefore destroyed after it, so the machine is still there
    // while the program object is torn down.
    zorvtest::TempMachine machine;
    std::optional<RunningUninstaller> program;
    FileSnapshot files;
    RegistrySnapshot registry;
};

TEST_F(Uninstaller, YesTakesOffEveryTraceOfTheDriverAndYesAtTheEndRestarts) {
    CreateMachine();
    SetString(win::HKEY_CURRENT_USER, "software\\kestal\\zorv7mix.ini\\frmAnalogInp", "Left", "10");
    Snapshot();

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()), Box("Info", kFinal, win::MB_YESNO | win::MB_ICONINFORMATION));
    // Read while the final box is still open, because answering it ends the program and takes the
    // window away.
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Ready.", 100}));
    AnswerLastBox("yes");

    ExpectOnlyDriverTracesRemoved(machine.root(), files, registry);
    // The count is asserted first, since the lines below index the request.
    ASSERT_EQ(win::ReadExitWindowsRequests().size(), 1u);
    EXPECT_EQ(win::ReadExitWindowsRequests()[0].flags, 6u);
    EXPECT_EQ(win::ReadExitWindowsRequests()[0].program, "zorv7ui");
}

// The snapshot covers the whole machine, so this also shows that the check for a driver in use,
// which deletes the driver file, does not run before the warning is answered.
TEST_F(Uninstaller, NoAtTheWarningChangesNothing) {
    CreateMachine();
    Snapshot();

    EXPECT_EQ(program.emplace().WaitForBox()["caption"], "Warning");
    AnswerLastBox("no");

    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())), kNothing);
    EXPECT_TRUE(RestartFlags().empty());
}

TEST_F(Uninstaller, ADriverInUseStopsTheProgramBeforeTheProgressWindow) {
    CreateMachine();
    zorvtest::ChildProcess holder({DRIVER_HOLDER_PROGRAM, "C:\\WINDOWS\\SYSTEM\\Zorv7.DRV"});
    // Waits until the other process reports that it holds the driver. Without this the uninstaller
    // could check first and find the file free.
    ASSERT_EQ(holder.ReadLine(), "held");
    Snapshot();

    StartAndProceed();
    EXPECT_EQ(
        Seen(program->WaitForBox()),
        Box("Error",
            "Zorv 7 Drivers are still in use. First please deactivate or remove all Zorv 7 devices from the "
            "Device Manager or start Windows in SAFE MODE.",
            win::MB_OK | win::MB_ICONSTOP));
    EXPECT_FALSE(program->ProgressWindow());
    AnswerLastBox("ok");

    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())), kNothing);
    EXPECT_TRUE(RestartFlags().empty());
}

// Two files are read-only, but one box reports them both, and the pass then goes on to the final
// question.
TEST_F(Uninstaller, FilesThatCannotBeDeletedAreReportedOnceAndThePassGoesOn) {
    CreateMachine();
    MakeReadOnly(System() / "zorv7.bit");
    MakeReadOnly(machine.windows() / "Zorv7mix.ini");

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()), Box("Info", kPrivateFiles, win::MB_OK | win::MB_ICONINFORMATION));
    // The position is still 60 because 80 is shown only after the step for the private files, and
    // the box opens within that step.
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Deleting private driver files ... ", 60}));
    program->Answer("ok");
    EXPECT_EQ(Seen(program->WaitForBox()), Box("Info", kFinal, win::MB_YESNO | win::MB_ICONINFORMATION));
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Ready.", 100}));
    AnswerLastBox("no");

    EXPECT_TRUE(exists(System() / "zorv7.bit"));
    EXPECT_TRUE(exists(machine.windows() / "Zorv7mix.ini"));
    // An ordinary driver file has still gone, so the two failures did not cut the deletions short.
    EXPECT_FALSE(exists(System() / "Zorv7.VXD"));
    EXPECT_TRUE(RestartFlags().empty());
}

// A folder stands where the current user's hive keeps its lock file: the hive reads soundly, so the
// ASIO user key exists, but the registry refuses every change to that hive. (A damaged hive would not
// do: the pass refuses it before removing anything.)
TEST_F(Uninstaller, ARegistryKeyThatCannotBeDeletedEndsThePassWithItsName) {
    CreateMachine();
    std::filesystem::path userLock = machine.root() / "registry" / "user.lock";
    // The lock file has to go first, because a directory cannot be created where a file of that
    // name exists.
    std::filesystem::remove(userLock);
    std::filesystem::create_directory(userLock);
    // Shows that the hive can still be read. If it could not, the pass would stop for another
    // reason and the test would prove nothing about deletion.
    ASSERT_TRUE(KeyExists(win::HKEY_CURRENT_USER, "SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7"));
    // Taken after the folder was put in place, so the folder does not count as a change.
    Snapshot();

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()),
              Box("Error",
                  "Error while removing Zorv 7 components.\r\n"
                  "Could not remove registry entry SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7.",
                  win::MB_OK | win::MB_ICONSTOP));
    // The position is 0 because the registry step had not finished, and 20 is shown only when it
    // has.
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Error.", 0}));
    AnswerLastBox("ok");

    // The keys before it in the pass stay removed; nothing after it was touched.
    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())),
              (std::vector<std::string>{"changed registry/system.reg", "removed " + kDriver}));
    for (const char* key :
         {"ENUM\\PCI\\VEN_6B3D&DEV_2A71", "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_02",
          "SOFTWARE\\ASIO\\ASIO Zorv 7", "Software\\Classes\\CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}"})
        EXPECT_FALSE(KeyExists(win::HKEY_LOCAL_MACHINE, key)) << key;
    EXPECT_TRUE(KeyExists(win::HKEY_LOCAL_MACHINE,
                          "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\zorv7.drv<0000>"));
    EXPECT_TRUE(RestartFlags().empty());
}

// This failure does not come out as one of the pass's own errors: the box has the application's
// caption and lacks the leading "Error while removing" line. The progress window also keeps the
// step it was in instead of changing to "Error.".
TEST_F(Uninstaller, ASystemIniThatCannotBeWrittenGoesToTheApplicationsErrorBox) {
    CreateMachine();
    MakeReadOnly(machine.windows() / "system.ini");
    Snapshot();

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()),
              Box("Zorv 7 Deinstallation", "Unable to write to system.ini.", win::MB_OK | win::MB_ICONSTOP));
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Updating system.ini ... ", 20}));
    AnswerLastBox("ok");

    // The registry step was complete, so both hives have changed, and the driver file went earlier
    // still. system.ini is not in the list, so the failed write left it as it was.
    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())),
              (std::vector<std::string>{"changed registry/system.reg", "changed registry/user.reg",
                                        "removed " + kDriver}));
    EXPECT_TRUE(RestartFlags().empty());
}

// With no driver file and no traces there is nothing to change, yet a pass that finds nothing
// still counts as complete and asks about the restart.
TEST_F(Uninstaller, OnABareMachineEveryStepFindsNothingAndTheFinalBoxAppears) {
    CreateMachine(true);
    Snapshot();

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()), Box("Info", kFinal, win::MB_YESNO | win::MB_ICONINFORMATION));
    EXPECT_EQ(program->ProgressWindow(), (Progress{"Ready.", 100}));
    AnswerLastBox("no");

    EXPECT_EQ(Changes(files, SnapshotFiles(machine.root())), kNothing);
    EXPECT_TRUE(RestartFlags().empty());
}

TEST_F(Uninstaller, ASoftwareKeyOutsideTheDriversClassBranchSurvives) {
    CreateMachine();
    const std::string entry = "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\zorv7.drv<0000>";
    SetString(win::HKEY_LOCAL_MACHINE, "Software\\Kestal\\Zorv7 Settings", "Keep", "1");
    // Redirects an entry that the setup made to a key outside the class branch. The pass must drop
    // the entry without following it, even though the key's own name contains "Zorv7".
    SetString(win::HKEY_LOCAL_MACHINE, entry, "SoftwareKey", "Software\\Kestal\\Zorv7 Settings");

    StartAndProceed();
    EXPECT_EQ(Seen(program->WaitForBox()), Box("Info", kFinal, win::MB_YESNO | win::MB_ICONINFORMATION));
    AnswerLastBox("no");

    EXPECT_FALSE(KeyExists(win::HKEY_LOCAL_MACHINE, entry));
    EXPECT_TRUE(KeyExists(win::HKEY_LOCAL_MACHINE, "Software\\Kestal\\Zorv7 Settings"));
}

} // namespace
