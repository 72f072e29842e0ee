// The driver trace shared by the processes of a machine.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "tests/support/card_machine.h"
#include "tests/support/child_process.h"
#include "virtualcard/trace.h"

using virtualcard::Trace;
using virtualcard::TraceLine;

namespace {

// A line's fields are JSON members whatever the length of their keys and values.
TEST(DriverTrace, FieldsAreJsonMembers) {
    const std::string longKey(60, 'k');
    const std::string longValue = std::string(300, 'v') + "\"\n";
    const std::uint8_t bytes[] = {0x34, 0x12, 0x00, 0xAB};
    TraceLine line;
    line.Str(longKey, longValue)
        .Str("k", "")
        .Int("negative", -42)
        .Hex("one", 0xABCD, 1)
        .Hex("four", 0xABCD, 4)
        .Hex("eight", 0xABCD)
        .Hex("none", 0xABCD, 0)
        .Hex("nine", 0xABCD, 9)
        .Hex(longKey + "x", 0x12, 2)
        .Bytes("block", bytes);
    ASSERT_EQ(line.Fields().front(), ',');
    const nlohmann::json fields = nlohmann::json::parse("{" + std::string(line.Fields().substr(1)) + "}");
    EXPECT_EQ(fields[longKey], longValue);
    EXPECT_EQ(fields["k"], "");
    EXPECT_EQ(fields["negative"], -42);
    EXPECT_EQ(fields["one"], "0xD");
    EXPECT_EQ(fields["four"], "0xABCD");
    EXPECT_EQ(fields["eight"], "0x0000ABCD");
    EXPECT_EQ(fields["none"], "0xD");
    EXPECT_EQ(fields["nine"], "0x0000ABCD");
    EXPECT_EQ(fields[longKey + "x"], "0x12");
    EXPECT_EQ(fields["block"], "341200AB");
    EXPECT_EQ(fields.size(), 10u);
}

TEST(DriverTrace, ProcessesWritingAtOnceGetUniqueIncreasingSeqInFileOrder) {
    zorvtest::CardMachine machine(0);
    constexpr int kProcesses = 4, kLines = 50;
    EXPECT_TRUE(zorvtest::RunInChildren(kProcesses, [&](int) {
        Trace trace(machine.root());
        for (int i = 0; i < kLines; ++i)
            trace.Append(TraceLine().Str("op", "test").Int("line", i));
    }));
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), std::size_t(kProcesses * kLines));
    std::set<int> pids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
        pids.insert(lines[i]["pid"].get<int>());
    }
    EXPECT_EQ(pids.size(), std::size_t(kProcesses));
}

// Writers in several processes go past the size bound together: the current file starts again small,
// one old file is kept, and the two hold every line since the switch whole and in order.
TEST(DriverTrace, ASwitchToANewFileLosesAndTearsNoLine) {
    zorvtest::CardMachine machine(0);
    constexpr int kProcesses = 4;
    const std::string padding(200, 'p');
    // Enough lines for exactly one switch: 1.5 bounds' worth.
    const int linesEach = int(virtualcard::kTraceRotateBytes * 3 / 2 / (padding.size() + 60) / kProcesses);
    EXPECT_TRUE(zorvtest::RunInChildren(kProcesses, [&](int) {
        Trace trace(machine.root());
        for (int i = 0; i < linesEach; ++i)
            trace.Append(TraceLine().Str("op", "test").Str("padding", padding));
    }));
    // The children ended without writing what waited in the shared page; reading writes it.
    auto lines = machine.TraceLines(); // throws on a torn line
    std::uintmax_t current = std::filesystem::file_size(virtualcard::TraceFile(machine.root()));
    std::uintmax_t old = std::filesystem::file_size(virtualcard::OldTraceFile(machine.root()));
    EXPECT_LT(current, virtualcard::kTraceRotateBytes);
    EXPECT_GE(old, virtualcard::kTraceRotateBytes);
    EXPECT_LT(old, virtualcard::kTraceRotateBytes + 512)
        << "the switch follows the line that crossed the bound";
    ASSERT_EQ(lines.size(), std::size_t(kProcesses * linesEach));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i]["seq"], i + 1);

    machine.ClearTrace();
    EXPECT_TRUE(machine.TraceLines().empty());
    EXPECT_FALSE(std::filesystem::exists(virtualcard::OldTraceFile(machine.root())));
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines that follow each other closely wait in the shared page, yet reach the file by themselves soon
// after, and with the process's trace closed at the latest.
TEST(DriverTrace, WaitingLinesReachTheFileWithoutAReader) {
    zorvtest::CardMachine machine(0);
    const std::filesystem::path file = virtualcard::TraceFile(machine.root());
    {
        Trace trace(machine.root());
        trace.Append(TraceLine().Str("op", "first"));
        trace.Append(TraceLine().Str("op", "second"));
        EXPECT_NE(FileText(file).find("first"), std::string::npos)
            << "a line after a quiet spell is written at once";
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (FileText(file).find("second") == std::string::npos &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(FileText(file).find("second"), std::string::npos);
        trace.Append(TraceLine().Str("op", "third"));
        trace.Append(TraceLine().Str("op", "fourth"));
    }
    std::string text = FileText(file);
    EXPECT_NE(text.find("fourth"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

TEST(DriverTrace, ClearingStartsAgainAtOne) {
    zorvtest::CardMachine machine(0);
    Trace trace(machine.root());
    trace.Append(TraceLine().Str("op", "first"));
    trace.Clear();
    trace.Append(TraceLine().Str("op", "second").Str("text", "quote \" backslash \\ tab \t"));
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["op"], "second");
    EXPECT_EQ(lines[0]["text"], "quote \" backslash \\ tab \t");
}

} // namespace
