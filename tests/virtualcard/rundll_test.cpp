// rundll.exe: its command line, and the real program running the driver's DriverConfig entry.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/rundll/command_line.h"
#include "platform/win/process.h"
#include "platform/win/shell_execute.h"
#include "tests/virtualcard/wave_fixture.h"

using namespace win;

namespace {

TEST(RundllCommandLine, SplitsFileEntryAndParameters) {
    struct Case {
        const char* line;
        std::optional<rundll::Call> call;
    };
    // Blanks before the file and between entry and parameters are dropped, while those inside and
    // after the parameters stay: "   a  b " becomes "a  b ". Quotes allow blanks in the file name.
    // A blank right after the comma leaves no entry name, so the line is refused.
    const Case cases[] = {
        {"zorv7.DRV,DriverConfig getstates $00470000 #004F0000",
         rundll::Call{"zorv7.DRV", "DriverConfig", "getstates $00470000 #004F0000"}},
        {"  zorv7.DRV,DriverConfig   a  b ", rundll::Call{"zorv7.DRV", "DriverConfig", "a  b "}},
        {"C:\\WINDOWS\\SYSTEM\\zorv7.drv,Entry", rundll::Call{"C:\\WINDOWS\\SYSTEM\\zorv7.drv", "Entry", ""}},
        {"\"C:\\My Drivers\\x.drv\",Entry p", rundll::Call{"C:\\My Drivers\\x.drv", "Entry", "p"}},
        {"zorv7.DRV", std::nullopt},
        {"zorv7.DRV, DriverConfig", std::nullopt},
        {",DriverConfig x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto call = rundll::ParseCommandLine(c.line);
        // An ASSERT, because the comparisons below read both values.
        ASSERT_EQ(call.has_value(), c.call.has_value());
        if (call) {
            EXPECT_EQ(call->file, c.call->file);
            EXPECT_EQ(call->entry, c.call->entry);
            EXPECT_EQ(call->parameters, c.call->parameters);
        }
    }
    // A bare name is looked for in the system directory; a full path is kept.
    EXPECT_EQ(rundll::DriverPath("zorv7.DRV"), "C:\\WINDOWS\\SYSTEM\\zorv7.DRV");
    EXPECT_EQ(rundll::DriverPath("C:\\x.drv"), "C:\\x.drv");
}

class Rundll : public zorvtest::WaveTest {
protected:
    Rundll() : WaveTest(1) {}

    struct Outcome {
        int exitCode;
        std::string output;
    };
    // Runs the build's rundll with the parameter line; its exit code and what it wrote.
    static Outcome RunHost(const std::string& line) {
        // The single quotes keep the shell from expanding "$00000000" or altering backslashes, so
        // a line must not contain a single quote itself. Standard error joins the output, so the
        // error text is caught on either stream.
        std::string command = "'" ZORV_TEST_BIN_DIR "/rundll' '" + line + "' 2>&1";
        FILE* out = ::popen(command.c_str(), "r");
        std::string text;
        char buffer[256];
        // Reads to the end before pclose, so the program cannot block on a full pipe while it is
        // being waited for.
        while (out && std::fgets(buffer, sizeof buffer, out))
            text += buffer;
        int status = out ? ::pclose(out) : -1;
        // A failed popen or a death by signal gives -1, which no test takes for a real exit code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
};

TEST_F(Rundll, RunsTheEntryInItsOwnProcess) {
    // The other process gets only these addresses as text, yet its writes must show up in the
    // blocks here.
    zorvtest::Block data(20), flag(4);
    char line[96];
    std::snprintf(line, sizeof line, "zorv7.DRV,DriverConfig getstates $%08X #%08X", unsigned(data.address),
                  unsigned(flag.address));
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // Asks for the process handle, which the test then has to wait on and close.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "rundll.exe";
    info.lpParameters = line;
    info.nShow = 10;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    // Starts at a value other than the expected 0, so a code that was never filled in is noticed.
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    CloseHandle(info.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_NE(flag.Word(), 0u);
    EXPECT_EQ(data.Word(0), DWORD(machine.State().overall));
    EXPECT_EQ(data.Word(1), DWORD(machine.State().card[0].state));
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    // A different process id proves that the entry did not run inside the test.
    EXPECT_NE(lines[0]["pid"], ::getpid());
}

TEST_F(Rundll, AFileThatDoesNotLoadOrLacksTheEntryGetsTheErrorBoxAndRunsNothing) {
    // A driver that loads under another name. The cases ask for it as COPY.DRV, so file names
    // match in any case, while the entry "driverconfig" does not.
    std::filesystem::copy_file(machine.system() / "Zorv7.DRV", machine.system() / "copy.drv");
    // This file exists but is no driver, so loading fails for another reason than with the missing
    // one.
    std::ofstream(machine.system() / "mmsystem.dll") << "system library\n";
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"missing.drv,DriverConfig getstates $00000000 #00000000",
         "Error loading C:\\WINDOWS\\SYSTEM\\missing.drv"},
        {"mmsystem.dll,DriverConfig getstates $00000000 #00000000",
         "Error loading C:\\WINDOWS\\SYSTEM\\mmsystem.dll"},
        {"COPY.DRV,DriverProc x", "Missing entry: DriverProc"},
        {"zorv7.drv,driverconfig x", "Missing entry: driverconfig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Outcome outcome = RunHost(c.line);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    // The entry traces even commands it rejects, so an empty trace means it was never called.
    EXPECT_TRUE(machine.TraceLines().empty());
    EXPECT_EQ(RunHost("").exitCode, 1);
}

} // namespace
