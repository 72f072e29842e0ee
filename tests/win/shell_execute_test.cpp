/*
 * Starts programs through ShellExecuteA and ShellExecuteExA in a temporary machine and checks the
 * results, handles and last errors. The fixture points ZORV_BIN_DIR at the folder of a test child
 * and makes RUNDLL.EXE a stub for it. The tests rely on that child to store its parameters in
 * run/child.args and to exit with their length in bytes. Given "wait PATH" it blocks on a pipe
 * until a test opens and closes the writing end, so a test that makes a pipe must release it
 * before waiting for the exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/process.h"
#include "platform/win/process_start.h"
#include "platform/win/shell_execute.h"
#include "tests/support/temp_machine.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChild = "win_process_test_child";

// A machine whose rundll.exe is a stub for the test child program, and helpers to start and await it.
class ShellExecute : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied, since setenv may invalidate the pointer from getenv; TearDown
        // needs it because the environment outlives the test.
        if (const char* dir = std::getenv("ZORV_BIN_DIR"))
            previousBinDir_ = dir;
        ::setenv("ZORV_BIN_DIR", ZORV_TEST_CHILD_DIR, 1);
        ASSERT_TRUE(CreateProgramStub(machine.windows() / "RUNDLL.EXE", kChild));
    }
    void TearDown() override {
        if (previousBinDir_)
            ::setenv("ZORV_BIN_DIR", previousBinDir_->c_str(), 1);
        else
            ::unsetenv("ZORV_BIN_DIR");
    }

    // ShellExecuteExA with a process handle; hInstApp as the result.
    static DWORD Start(const char* file, const char* parameters, HANDLE& process,
                       const char* directory = nullptr) {
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = file;
        info.lpParameters = parameters;
        info.lpDirectory = directory;
        info.nShow = 10;
        BOOL ok = ShellExecuteExA(&info);
        // A result above 32 means success, and a process handle must exist exactly then; each
        // Start checks both.
        EXPECT_EQ(ok != FALSE, info.hInstApp.value > 32);
        EXPECT_EQ(ok != FALSE, info.hProcess != nullptr);
        process = info.hProcess;
        return info.hInstApp.value;
    }
    // Waits for the process to end, closes its handle and returns its exit code.
    static DWORD AwaitExit(HANDLE process) {
        // The wait must come first, or the exit code could still be STILL_ACTIVE; closing comes
        // last, as both calls need the handle.
        EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(process, &code));
        EXPECT_TRUE(CloseHandle(process));
        return code;
    }
    std::string RunFile(const char* name) const {
        std::ifstream in(machine.root() / "run" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A pipe in run/ that the child started with "wait PATH" reads to its end.
    std::string MakePipe() const {
        std::string path = (machine.root() / "run" / "release").string();
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    void Put(const fs::path& host, std::string_view content, fs::perms perms = fs::perms::owner_read) const {
        std::ofstream(host, std::ios::binary) << content;
        fs::permissions(host, perms | fs::perms::owner_read);
    }

    zorvtest::TempMachine machine;

private:
    std::optional<std::string> previousBinDir_;
};

TEST_F(ShellExecute, TheParameterLineArrivesIntact) {
    // Blanks at the ends, quotes, shell characters and an empty line would expose any splitting or
    // shell expansion on the way.
    for (std::string line : {
             "zorv7.DRV,DriverConfig getstates $00470008 #004F0000",
             " \"C:\\Program Files\\x.exe\"  /a \"b  c\"\t\\\"  ",
             "",
             "Größe 'single' $HOME `cmd` *.inf",
         }) {
        SCOPED_TRACE(line);
        HANDLE process;
        ASSERT_GT(Start("rundll.exe", line.c_str(), process), 32u);
        // The length counts bytes, so ö and ß count two each in UTF-8; exit codes hold 8 bits, so
        // lines must stay below 256.
        EXPECT_EQ(AwaitExit(process), line.size());
        EXPECT_EQ(RunFile("child.args"), line + '\0');
    }
}

TEST_F(ShellExecute, ShellExecuteAStartsAndReturnsAbove32) {
    std::string line = "wait " + MakePipe();
    HINSTANCE result = ShellExecuteA(nullptr, nullptr, "rundll.exe", line.c_str(), "", 10);
    ASSERT_GT(result.value, 32u);
    // There is no process handle here, so the pipe does the synchronising: opening blocks until
    // the child reads, and by then it must have stored its arguments. substr(5) drops "wait ".
    int release = ::open(line.substr(5).c_str(), O_WRONLY); // returns once the child has opened it
    ASSERT_GE(release, 0);
    EXPECT_EQ(RunFile("child.args"), line + '\0');
    ::close(release);
}

TEST_F(ShellExecute, ARunningProcessIsStillActive) {
    std::string line = "wait " + MakePipe();
    HANDLE process;
    ASSERT_GT(Start("RUNDLL", line.c_str(), process), 32u);
    // The child is held at the pipe, so a wait of 0 must time out. Closing the writing end later
    // gives it end of file and lets it finish.
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    ::close(::open(line.substr(5).c_str(), O_WRONLY));
    EXPECT_EQ(AwaitExit(process), line.size());
}

TEST_F(ShellExecute, FindsAndStartsFilesAsWindowsDoes) {
    fs::path windows = machine.windows(), system = machine.system();
    ASSERT_TRUE(CreateProgramStub(system / "Helper.EXE", kChild));
    ASSERT_TRUE(CreateProgramStub(system / "PROG.EXE", kChild));
    ASSERT_TRUE(CreateProgramStub(windows / "gone.exe", "no_such_program"));
    ASSERT_TRUE(CreateProgramStub(windows / "badstub.exe", "../" + std::string(kChild)));
    Put(windows / "prog.exe", "MZ\x90\0"); // found before SYSTEM\PROG.EXE
    Put(windows / "readme.txt", "text");
    Put(windows / "plain.exe", "echo no interpreter line", fs::perms::owner_all);
    struct Case {
        const char* file;
        DWORD result; // 42: started
    };
    // A missing file and a missing folder give different errors, and a path that climbs out of
    // drive C: with .. counts as a path not found. prog.exe fails although SYSTEM has a stub
    // PROG.EXE, because the first match in the search decides. A name without extension finds the
    // .exe file, but the folder SYSTEM and a text file have no association.
    for (auto c : std::initializer_list<Case>{
             {"rundll.exe", 42},
             {"RUNDLL", 42},
             {"helper.exe", 42},
             {"C:\\WINDOWS\\SYSTEM\\helper.exe", 42},
             {"SYSTEM\\helper", 42},
             {"prog.exe", ERROR_BAD_FORMAT},
             {"badstub.exe", ERROR_BAD_FORMAT},
             {"plain.exe", ERROR_BAD_FORMAT},
             {"missing.exe", ERROR_FILE_NOT_FOUND},
             {"gone.exe", ERROR_FILE_NOT_FOUND},
             {"C:\\NOWHERE\\rundll.exe", ERROR_PATH_NOT_FOUND},
             {"D:\\WINDOWS\\rundll.exe", ERROR_PATH_NOT_FOUND},
             {"C:\\..\\..\\bin\\sh", ERROR_PATH_NOT_FOUND},
             {"readme.txt", SE_ERR_NOASSOC},
             {"SYSTEM", SE_ERR_NOASSOC},
             {"", ERROR_FILE_NOT_FOUND},
         }) {
        SCOPED_TRACE(c.file);
        HANDLE process;
        SetLastError(0);
        DWORD result = Start(c.file, "x", process);
        EXPECT_EQ(result, c.result);
        // Started cases exit with 1, the length of "x". For failures the last error equals the
        // result, except that SE_ERR_NOASSOC goes with ERROR_NO_ASSOCIATION.
        if (result > 32)
            EXPECT_EQ(AwaitExit(process), 1u);
        else
            EXPECT_EQ(GetLastError(), result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : result);
    }
}

TEST_F(ShellExecute, ShellExecuteAReportsFailures) {
    struct Case {
        const char* verb;
        const char* file;
        const char* directory;
        DWORD result;
    };
    for (auto c : std::initializer_list<Case>{
             {nullptr, "missing.exe", nullptr, ERROR_FILE_NOT_FOUND},
             {nullptr, nullptr, nullptr, ERROR_FILE_NOT_FOUND},
             {"print", "rundll.exe", nullptr, SE_ERR_NOASSOC},
             {"open", "rundll.exe", "C:\\NOWHERE", ERROR_PATH_NOT_FOUND},
         }) {
        SetLastError(0);
        EXPECT_EQ(ShellExecuteA(nullptr, c.verb, c.file, "", c.directory, 10).value, c.result);
        EXPECT_EQ(GetLastError(), c.result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : c.result);
    }
}

TEST_F(ShellExecute, AnExecutableFileRunsItselfInTheGivenFolder) {
    // The script prints just $1, so the full line in script.args shows that the parameters came as
    // one argument, quotes included.
    Put(machine.windows() / "tool.exe",
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$ZORV_PREFIX/run/script.args\"\npwd > "
        "\"$ZORV_PREFIX/run/script.pwd\"\n"
        "exit 5\n",
        fs::perms::owner_all);
    HANDLE process;
    ASSERT_GT(Start("tool.exe", "a \"b c\" d", process, "C:\\WINDOWS\\SYSTEM"), 32u);
    EXPECT_EQ(AwaitExit(process), 5u);
    EXPECT_EQ(RunFile("script.args"), "a \"b c\" d");
    EXPECT_EQ(RunFile("script.pwd"), fs::canonical(machine.system()).string() + "\n");
}

TEST_F(ShellExecute, WithoutNoCloseProcessThereIsNoHandle) {
    std::string line = "wait " + MakePipe();
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.lpFile = "rundll.exe";
    info.lpParameters = line.c_str();
    EXPECT_TRUE(ShellExecuteExA(&info));
    EXPECT_GT(info.hInstApp.value, 32u);
    // Without the mask the caller gets no handle, so the pipe is the way left to let the child
    // end.
    EXPECT_EQ(info.hProcess, nullptr);
    ::close(::open(line.substr(5).c_str(), O_WRONLY));

    // The structure is otherwise still filled in as before, so the wrong size alone must be
    // refused.
    info.cbSize = 1;
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(ShellExecuteExA(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ShellExecute, BadProcessHandlesFailWithoutHarm) {
    HANDLE ended;
    ASSERT_GT(Start("rundll.exe", "", ended), 32u);
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeProcess(ended, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NOACCESS);
    AwaitExit(ended); // closes it
    // A closed handle, a null one, the invalid constant and a made-up number. The infinite wait
    // must fail at once; if it blocked, the test would hang.
    for (HANDLE bad : {ended, HANDLE(), INVALID_HANDLE_VALUE, HANDLE(0x7654320u)}) {
        SCOPED_TRACE(bad.value);
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(bad, INFINITE), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(GetExitCodeProcess(bad, &code));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(CloseHandle(bad));
    }
}

TEST_F(ShellExecute, OtherChildrenKeepTheirExitStatus) {
    // If the library waited for just any child, it could collect this one, and the waitpid below
    // would fail.
    pid_t own = ::fork();
    if (own == 0)
        ::_exit(9);
    ASSERT_GT(own, 0);
    HANDLE process;
    ASSERT_GT(Start("rundll.exe", "ab", process), 32u);
    EXPECT_EQ(AwaitExit(process), 2u);
    int status = 0;
    ASSERT_EQ(::waitpid(own, &status, 0), own);
    EXPECT_EQ(WEXITSTATUS(status), 9);
}

} // namespace
