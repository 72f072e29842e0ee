// zorvctl's automation verbs against a running screen.
#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "platform/win/windows.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/win/test_window.h"

namespace {

struct Outcome {
    int exitCode;
    std::string out;
};

// Runs the tool through the shell, so quoting inside args counts, and folds stderr into stdout so
// that error messages land in out as well. The pipe is read to its end before pclose, which keeps
// the child from blocking on a full pipe. An exit code of -1 means that the tool did not exit
// normally, for example because a signal ended it.
Outcome Zorvctl(const std::string& args) {
    std::string command = std::string(ZORVCTL) + " " + args + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> chunk;
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        run.out.append(chunk.data(), n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ZorvctlTest : public zorvtest::ScreenFixture {
protected:
    // The verbs look the window up on the running screen, so it is shown before a test body
    // starts.
    ZorvctlTest() { win::ShowWindow(window.hwnd(), win::SW_SHOW); }
    zorvtest::TestWindow window{win::WS_OVERLAPPEDWINDOW};
};

TEST_F(ZorvctlTest, VerbsSendTheirRequestsAndTellHowItWent) {
    // Here 0 goes with a request that was carried out, 1 with one that was refused and 2 with no
    // program to talk to. The text in shows only has to occur somewhere in the output.
    struct Case {
        std::string args;
        int exitCode;
        std::string shows;
    } cases[] = {
        {"windows", 0, "\"caption\": \"test\""},
        {"click 30 40", 0, "\"ok\": true"},
        {"click 5000 5", 1, "off the screen"},
        {"dblclick --window test --control chkNone", 1, "no control"},
        {"mouse move 100 100", 0, "\"ok\": true"},
        {"key Tab", 0, "\"ok\": true"},
        {"tray", 0, "\"tray\": []"},
        {"tray dblclick", 1, "no icon"},
        {"sysmenu test", 0, "&Close"},
        {"syscommand test 99", 1, "no entry 99"},
        {"msgbox", 0, "\"msgboxes\": []"},
        {"answer ok", 1, "no message box"},
        {"broadcast queryendsession", 0, "\"answers\""},
        {"idle", 0, "\"ok\": true"},
        {"advance 10", 1, "manual clock"},
        {"raw '{\"cmd\":\"tray\"}'", 0, "\"tray\""},
        {"raw 'no json'", 1, "not JSON"},
        {"windows --program zorv7ui", 2, "no zorv7ui is running"},
    };
    std::vector<Outcome> runs;
    WithClient([&] {
        for (const auto& c : cases)
            runs.push_back(Zorvctl(c.args));
    });
    // Outcomes were pushed in table order, so runs[i] belongs to cases[i].
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, cases[i].exitCode) << cases[i].args << "\n" << runs[i].out;
        EXPECT_NE(runs[i].out.find(cases[i].shows), std::string::npos) << cases[i].args << "\n"
                                                                       << runs[i].out;
    }
}

TEST_F(ZorvctlTest, AScreenshotGoesWhereTheCallerMeantRelativePathsIncluded) {
    Outcome run;
    WithClient([&] { run = Zorvctl("screenshot shot.png --window test"); });
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The child inherits this process's working directory, so a relative name has to end up there
    // and not in the directory of the program that takes the picture.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "shot.png"));
    std::filesystem::remove(std::filesystem::current_path() / "shot.png");
}

} // namespace
