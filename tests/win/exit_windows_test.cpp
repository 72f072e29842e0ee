/*
 * Tests that shutdown requests are recorded in a log instead of being judged by their effect.
 * Requests go in through ExitWindowsEx and are checked either through ReadExitWindowsRequests or
 * by parsing the log file directly. Each test has its own temporary machine, so the log starts
 * without requests from another test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <unistd.h>

#include "platform/win/exit_windows.h"
#include "platform/win/machine.h"
#include "tests/support/temp_machine.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

class ExitWindows : public ::testing::Test {
protected:
    void SetUp() override { SetProgramName("zorv7ui"); }

    zorvtest::TempMachine machine;
    // Built from machine, so it must stay declared after it: members are initialized in
    // declaration order.
    fs::path log = machine.root() / "run" / "exitwindows.log";
};

TEST_F(ExitWindows, RecordsEachRequestInOrder) {
    fs::remove_all(machine.root() / "run"); // created again when missing
    const UINT requests[] = {EWX_REBOOT | EWX_FORCE, EWX_SHUTDOWN | EWX_POWEROFF, EWX_LOGOFF};
    for (UINT flags : requests)
        EXPECT_TRUE(ExitWindowsEx(flags, 0));

    auto recorded = ReadExitWindowsRequests();
    ASSERT_EQ(recorded.size(), std::size(requests));
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].flags, requests[i]);
        EXPECT_EQ(recorded[i].program, "zorv7ui");
        EXPECT_EQ(recorded[i].pid, ::getpid());
        EXPECT_TRUE(std::regex_match(recorded[i].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
            << recorded[i].time;
    }
}

TEST_F(ExitWindows, EachLineIsOneJsonObject) {
    ASSERT_TRUE(ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0));
    std::ifstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto record = nlohmann::json::parse(line);
    // EWX_REBOOT is 2 and EWX_FORCE is 4, so the combined flags are stored as the number 6.
    EXPECT_EQ(record["flags"], 6);
    EXPECT_EQ(record["program"], "zorv7ui");
    EXPECT_EQ(record.size(), 4u);
    EXPECT_FALSE(std::getline(in, line));
}

TEST_F(ExitWindows, TheReaderSkipsWhatIsNoRequest) {
    EXPECT_TRUE(ReadExitWindowsRequests().empty());
    // Three ways to be no request: text that is not JSON, an object whose flags are a string, and
    // JSON that is not an object.
    std::ofstream(log) << "garbage\n{\"flags\":\"6\",\"program\":\"x\",\"pid\":1,\"time\":\"t\"}\n[]\n";
    ASSERT_TRUE(ExitWindowsEx(EWX_REBOOT, 0));
    auto recorded = ReadExitWindowsRequests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].flags, EWX_REBOOT);
}

} // namespace
