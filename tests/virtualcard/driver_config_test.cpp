// The driver's DriverConfig entry, called in this process as rundll.exe calls it.
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/win/winmm_driver.h"
#include "tests/virtualcard/wave_fixture.h"

using namespace win;

namespace {

// Builds the parameter text the entry parses, both addresses as eight upper-case hex digits:
// "getstates", 0x00470000 and 0x004F0000 give "getstates $00470000 #004F0000". The longest word
// used here, setconfig_onthefly, comes to 38 characters, well inside the buffer.
std::string Line(const char* word, DWORD data, DWORD flag) {
    char line[96];
    std::snprintf(line, sizeof line, "%s $%08X #%08X", word, unsigned(data), unsigned(flag));
    return line;
}

// Each test loads the driver, then passes it commands whose data and flag are blocks known to the
// entry only by their 32-bit addresses. The results are read back from those blocks, from the
// machine's state and from its trace. The machine is declared before the module, so it outlives
// the loaded driver when the fixture is destroyed.
class DriverConfigEntry : public testing::Test {
protected:
    void SetUp() override {
        module = LoadDriverFile("C:\\WINDOWS\\SYSTEM\\ZORV7.DRV");
        ASSERT_TRUE(module);
        entry = module->Export("DriverConfig");
        ASSERT_TRUE(entry);
    }
    // Runs the command on data; true when the entry raised the flag.
    bool Run(const char* word, const zorvtest::Block& data) {
        // A new flag for every run, so a flag raised earlier cannot count as success; this relies
        // on a new block reading as zero.
        zorvtest::Block flagBlock(4);
        entry(nullptr, nullptr, Line(word, data.address, flagBlock.address).c_str(), 10);
        // Kept as a number for comparing with the trace; the block itself is gone once this
        // returns.
        flag = flagBlock.address;
        return flagBlock.Word() != 0;
    }
    // Joins the configs of all entries in the state, present cards or not, in the order getconfig
    // and setconfig use for their 688 bytes.
    std::vector<std::uint8_t> Configs() const {
        std::vector<std::uint8_t> all;
        for (const auto& card : machine.State().card)
            all.insert(all.end(), card.config.begin(), card.config.end());
        return all;
    }

    zorvtest::CardMachine machine{2};
    std::shared_ptr<DriverModule> module;
    RunDllEntry entry;
    DWORD flag = 0;
};

TEST_F(DriverConfigEntry, OnlyItsOneEntryIsExported) {
    // Entry names are matched with their case, unlike the file name.
    EXPECT_FALSE(module->Export("driverconfig"));
    EXPECT_FALSE(module->Export("DriverProc"));
}

TEST_F(DriverConfigEntry, GetStatesReportsTheOverallAndEachPresentCardsCode) {
    // Card 4 gets a code although only three cards are present, so its word must stay 0 instead of
    // showing -22.
    machine.Set("cards", "3");
    machine.Set("overall", "-27");
    machine.Set("2.state", "-30");
    machine.Set("4.state", "-22");
    // Five words: the overall code, then one for each of four cards.
    zorvtest::Block data(20);
    ASSERT_TRUE(Run("getstates", data));
    auto state = machine.State();
    // The codes are negative and the block holds unsigned words, so -27 is stored as 0xFFFFFFE5
    // and must be cast back before comparing.
    EXPECT_EQ(std::int32_t(data.Word(0)), state.overall);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(std::int32_t(data.Word(c + 1)), c < state.cards ? state.card[c].state : 0) << c;
}

TEST_F(DriverConfigEntry, ReconfigurableAnswersCardControlsValue) {
    // Both values are tried, since a fixed answer would pass with one of them.
    for (const char* value : {"0", "1"}) {
        machine.Set("reconfigurable", value);
        zorvtest::Block data(4);
        ASSERT_TRUE(Run("reconfigurable", data));
        EXPECT_EQ(data.Word(), DWORD(machine.State().reconfigurable));
    }
}

TEST_F(DriverConfigEntry, ConfigIsKeptInTheStateAcrossRuns) {
    zorvtest::Block data(688);
    ASSERT_TRUE(Run("getconfig", data));
    EXPECT_EQ(std::vector<std::uint8_t>(data.bytes, data.bytes + 688), Configs());
    // The cast keeps the low byte, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, which
    // makes a shifted or shortened copy show up.
    for (int i = 0; i < 688; ++i)
        data.bytes[i] = std::uint8_t(i * 7);
    // Copied before the command runs, so the comparison does not depend on what the entry does to
    // the block.
    std::vector<std::uint8_t> written(data.bytes, data.bytes + 688);
    ASSERT_TRUE(Run("setconfig", data));
    EXPECT_EQ(Configs(), written);
    // A separate block, so the bytes compared must come from the state and not from the earlier
    // write.
    zorvtest::Block again(688);
    ASSERT_TRUE(Run("getconfig", again));
    EXPECT_EQ(std::vector<std::uint8_t>(again.bytes, again.bytes + 688), written);
}

TEST_F(DriverConfigEntry, OnTheFlyTimingIsTakenAsItIsAndTheLastOneKept) {
    // Twelve words, of which the test fills only the last two, 10 and 11, with the timing.
    zorvtest::Block data(48);
    data.SetWord(10, 2);
    data.SetWord(11, 40);
    ASSERT_TRUE(Run("setconfig_onthefly", data));
    EXPECT_EQ(data.Word(10), 2u);
    EXPECT_EQ(data.Word(11), 40u);
    // The third value is 1 after the first command and 2 after the second, so each accepted
    // command counts, while the first two values are simply replaced.
    EXPECT_EQ(machine.State().onTheFly, (virtualcard::GsifTiming{2, 40, 1}));
    data.SetWord(10, 3);
    ASSERT_TRUE(Run("setconfig_onthefly", data));
    EXPECT_EQ(machine.State().onTheFly, (virtualcard::GsifTiming{3, 40, 2}));
}

TEST_F(DriverConfigEntry, ACommandMadeToFailDoesNothingAndLeavesTheFlagDown) {
    const std::pair<const char*, DWORD> commands[] = {{"getstates", 20},
                                                      {"reconfigurable", 4},
                                                      {"getconfig", 688},
                                                      {"setconfig", 688},
                                                      {"setconfig_onthefly", 48}};
    for (const auto& [word, size] : commands) {
        SCOPED_TRACE(word);
        machine.Set(std::string("fail.") + word, "1");
        zorvtest::Block data(size);
        // Filled with a value other than zero, so that even writing zeros into the block would be
        // noticed.
        for (DWORD i = 0; i < size; ++i)
            data.bytes[i] = 0x5A;
        // Taken after the failure is switched on, so any difference can come only from the run.
        auto before = machine.State();
        EXPECT_FALSE(Run(word, data));
        EXPECT_EQ(data.bytes[0], 0x5A);
        EXPECT_EQ(machine.State(), before);
        // A failed command is still traced, with result 0.
        EXPECT_EQ(machine.TraceLines().back()["result"], 0);
        machine.Set(std::string("fail.") + word, "0");
        EXPECT_TRUE(Run(word, data)) << "and works again once the failure is taken back";
    }
}

TEST_F(DriverConfigEntry, ACommandItCannotCarryOutLeavesTheFlagDown) {
    zorvtest::Block states(20), small(20), flagBlock(4);
    // In turn: an unknown word, a block too small for 688 bytes, an answer that would end one byte
    // past its block, an address outside the blocks made here, text after the flag, and lines with
    // parts missing.
    const std::string cases[] = {
        Line("getstate", states.address, flagBlock.address),
        Line("getconfig", small.address, flagBlock.address),
        Line("getstates", states.address + 1, flagBlock.address),
        Line("getstates", 0x00070000, flagBlock.address),
        Line("getstates", states.address, flagBlock.address) + " extra",
        "getstates $" + std::to_string(states.address),
        "getstates",
        "",
    };
    for (const auto& parameters : cases) {
        SCOPED_TRACE(parameters);
        entry(nullptr, nullptr, parameters.c_str(), 10);
        EXPECT_EQ(flagBlock.Word(), 0u);
        EXPECT_EQ(states.Word(0), 0u);
    }
    // The reverse case: the data address is good and the flag address is not, so only the data
    // block can show whether anything was done.
    entry(nullptr, nullptr, Line("getstates", states.address, 0x00070000).c_str(), 10);
    EXPECT_EQ(states.Word(0), 0u) << "nothing is done without a flag to raise";
}

TEST_F(DriverConfigEntry, EveryCallIsTraced) {
    zorvtest::Block data(4);
    ASSERT_TRUE(Run("reconfigurable", data));
    entry(nullptr, nullptr, "nonsense $00000000 #00000000", 10);
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 2u);
    char dataText[16], flagText[16], blockText[16];
    std::snprintf(dataText, sizeof dataText, "0x%08X", unsigned(data.address));
    std::snprintf(flagText, sizeof flagText, "0x%08X", unsigned(flag));
    // The trace gives the block's bytes in memory order, not as a number: a little-endian word of
    // 1 appears as 01000000.
    std::snprintf(blockText, sizeof blockText, "%02X%02X%02X%02X", data.bytes[0], data.bytes[1],
                  data.bytes[2], data.bytes[3]);
    // Compared as dumped text with an ordered object, so the order of the keys is checked along
    // with their values.
    EXPECT_EQ(lines[0].dump(), nlohmann::ordered_json({{"seq", 1},
                                                       {"pid", ::getpid()},
                                                       {"op", "config"},
                                                       {"command", "reconfigurable"},
                                                       {"data", dataText},
                                                       {"flag", flagText},
                                                       {"result", 1},
                                                       {"block", blockText}})
                                   .dump());
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[1]["command"], "nonsense");
    EXPECT_EQ(lines[1]["result"], 0);
    EXPECT_FALSE(lines[1].contains("block"));
}

} // namespace
