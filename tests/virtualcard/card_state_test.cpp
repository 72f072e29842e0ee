// The shared card state: its initial content, card control, a damaged file, and writers in several
// processes at once.
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <gtest/gtest.h>
#include <set>

#include "platform/win/winmm.h"
#include "tests/support/card_machine.h"
#include "tests/support/child_process.h"
#include "virtualcard/card_control.h"
#include "virtualcard/installation.h"
#include "virtualcard/state_json.h"
#include "virtualcard/state_store.h"

using namespace virtualcard;

namespace {

constexpr Device kAll[] = {Device::AnalogIn, Device::DigitalIn, Device::AnalogOut, Device::DigitalOut};

TEST(CardState, InitialStateHasDistinctNodesDemoSignalsAndWorkingCards) {
    // Both ends count: a machine without cards is as valid as one with kMaxCards.
    for (int cards = 0; cards <= kMaxCards; ++cards) {
        zorvtest::CardMachine machine(cards);
        CardsState state = machine.State();
        EXPECT_EQ(state.cards, cards);
        EXPECT_EQ(state.overall, 1);
        std::set<std::uint32_t> nodes;
        // The array has kMaxCards entries whatever the number of cards, and the unused ones are
        // filled in too. That is why the count of distinct nodes is kMaxCards even for a machine
        // with 0 cards.
        for (const CardState& card : state.card) {
            nodes.insert(card.devnode);
            EXPECT_EQ(card.state, 1);
            for (Device d : kAll)
                EXPECT_EQ(card.signal[int(d)].kind, Signal::Kind::Demo);
        }
        EXPECT_EQ(nodes.size(), std::size_t(kMaxCards));
    }
    zorvtest::TempMachine machine;
    // Counts outside 0 to kMaxCards are refused.
    EXPECT_FALSE(CreateInitialState(machine.root(), 5));
    EXPECT_FALSE(CreateInitialState(machine.root(), -1));
}

TEST(CardState, AMissingFileIsAMachineWithoutCards) {
    zorvtest::TempMachine machine;
    EXPECT_EQ(StateStore(machine.root()).Current().cards, 0);
}

TEST(CardState, ADamagedFileIsKeptReadAsNoCardsAndNeverWrittenOver) {
    // The damage lies at different depths: text that breaks off, an object without its fields, an
    // array in place of the object, and a card count out of range. The first fails in the parser,
    // the others only when the values are taken over.
    for (const char* damage : {"{\"cards\": 2", "{}", "[1,2]", "{\"cards\":9,\"overall\":1}"}) {
        SCOPED_TRACE(damage);
        zorvtest::CardMachine machine(3);
        std::ofstream(StateFile(machine.root()), std::ios::trunc) << damage;
        std::vector<std::string> told;
        // The callback collects what the store reports. It holds told by reference, so told has to
        // outlive the store.
        StateStore store(machine.root(), [&](const std::string& problem) { told.push_back(problem); });
        EXPECT_EQ(store.Current(), DefaultState(0));
        ASSERT_TRUE(store.Problem());
        EXPECT_TRUE(store.Problem()->starts_with(StateFile(machine.root()).string() + ": "));
        // The comma expression changes the state and returns true, so the false result comes from
        // the store's refusal and not from the callback.
        EXPECT_FALSE(store.Update([](CardsState& state) { return ++state.cards, true; }));
        EXPECT_EQ(told.size(), 1u) << "the same damage is told once";
        std::ifstream in(StateFile(machine.root()));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damage) << "the file was written over";
        // Write brings a full state and does not build on the damaged content, so it is accepted
        // and also ends the problem.
        EXPECT_TRUE(store.Write(DefaultState(2)));
        EXPECT_EQ(store.Current(), DefaultState(2));
        EXPECT_FALSE(store.Problem());
    }
}

TEST(CardState, TheDriverTracesTheDamage) {
    zorvtest::CardMachine machine(2);
    std::ofstream(StateFile(machine.root()), std::ios::trunc) << "garbage";
    // This call makes the driver read the state, and so causes the one trace line expected below.
    EXPECT_EQ(win::waveOutGetNumDevs(), 0u) << "no card while the state is damaged";
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["op"], "state");
    EXPECT_EQ(lines[0]["event"], "damaged");
    EXPECT_EQ(lines[0]["reason"], StateFile(machine.root()).string() + ": not JSON");
}

TEST(CardState, JsonRoundTripKeepsEverything) {
    CardsState state = DefaultState(3);
    // A field left at its default could get lost on the way without being noticed, so values are
    // spread over several parts of the state first.
    ASSERT_EQ(ApplyCardSetting(state, "2.signal.digital_out", "7,9"), "");
    ASSERT_EQ(ApplyCardSetting(state, "4.refuse_routing.analog_out", "1"), "");
    ASSERT_EQ(ApplyCardSetting(state, "1.fail.0x4039", "11"), "");
    ASSERT_EQ(ApplyCardSetting(state, "3.fail_open.digital_out", "4"), "");
    state.card[2].config[171] = 0xEE;
    state.onTheFly = GsifTiming{3, 6, 2};
    state.failConfig[4] = true;
    std::string error;
    // Goes through text and back, so that the test covers what a file would hold and not just the
    // JSON tree.
    auto back = StateFromJson(nlohmann::json::parse(StateToJson(state).dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, state);
}

// One setting and a check of the field it should change. The check has to fail on the prepared
// state and hold after the setting, so a value that is already in place does not make a valid
// case.
struct SettingCase {
    const char* key;
    const char* value;
    std::function<bool(const CardsState&)> holds;
};

TEST(CardControl, SettingsChangeTheirField) {
    // Two hex digits for each byte of the record, so every byte becomes 0xAA. The case below keeps
    // a pointer into this string.
    static const std::string kWholeRecord(2 * kConfigRecordBytes, 'A');
    // Keys count the cards from 1 and the array from 0, so "3.state" lands in card[2]. Numbers may
    // be decimal or hex: 4294901760 is 0xFFFF0000. A routing word is read as hex even without 0x,
    // as "ff000001" shows.
    const SettingCase cases[] = {
        {"cards", "4", [](auto& s) { return s.cards == 4; }},
        {"overall", "-27", [](auto& s) { return s.overall == -27; }},
        {"reconfigurable", "0", [](auto& s) { return !s.reconfigurable; }},
        {"3.state", "-30", [](auto& s) { return s.card[2].state == -30; }},
        {"2.devnode", "0x4711", [](auto& s) { return s.card[1].devnode == 0x4711u; }},
        {"1.signal.analog_in", "100,32767",
         [](auto& s) { return s.card[0].signal[0] == Signal::Fixed(100, 32767); }},
        {"1.signal.digital_out", "demo",
         [](auto& s) { return s.card[0].signal[3].kind == Signal::Kind::Demo; }},
        {"4.rate", "96000", [](auto& s) { return s.card[3].rate == 96000u; }},
        {"1.routing.digital_in", "0x00020103", [](auto& s) { return s.card[0].routing[1] == 0x00020103u; }},
        {"1.routing.analog_out", "ff000001", [](auto& s) { return s.card[0].routing[2] == 0xFF000001u; }},
        {"2.refuse_routing.digital_out", "1", [](auto& s) { return s.card[1].refuseRouting[3] == 1; }},
        {"2.refuse_routing.analog_out", "2", [](auto& s) { return s.card[1].refuseRouting[2] == 2; }},
        {"1.use_count.digital_out", "2", [](auto& s) { return s.card[0].routing[3] == 0x02000000u; }},
        {"1.volume.analog_out", "0x80004000", [](auto& s) { return s.card[0].volume[2] == 0x80004000u; }},
        {"1.mute.analog_in", "4294901760", [](auto& s) { return s.card[0].mute[0] == 0xFFFF0000u; }},
        {"1.format", "0", [](auto& s) { return s.card[0].format == 0u; }},
        {"3.fail.0x4042", "5",
         [](auto& s) {
             return s.card[2].fail == std::map<std::uint32_t, std::uint32_t>{{0x4042, 5}};
         }},
        {"3.fail.16435", "0x20",
         [](auto& s) {
             // The code in the key may be decimal as well: 16435 is 0x4033.
             return s.card[2].fail == std::map<std::uint32_t, std::uint32_t>{{0x4033, 0x20}};
         }},
        {"2.fail_open.analog_in", "4", [](auto& s) { return s.card[1].failOpen[0] == 4u; }},
        {"2.config.DSoundLatency", "150",
         [](auto& s) { return GetConfigField(s.card[1].config, 128) == 150; }},
        {"1.config.SyncBusMaster", "0xFFFFFFFF",
         [](auto& s) { return GetConfigField(s.card[0].config, 8) == -1 && s.card[0].config[11] == 0xFF; }},
        {"1.config.GsifLatency", "-2", [](auto& s) { return GetConfigField(s.card[0].config, 164) == -2; }},
        {"3.config", kWholeRecord.c_str(),
         [](auto& s) { return s.card[2].config[0] == 0xAA && s.card[2].config[171] == 0xAA; }},
        {"fail.setconfig", "1", [](auto& s) { return s.failConfig[3]; }},
        {"fail.getstates", "1", [](auto& s) { return s.failConfig[0]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // One card is enough for the settings of cards 2 to 4, because their entries exist
        // whatever the number of cards.
        CardsState state = DefaultState(1);
        // The default signals are the demo ones already, so without this the case that sets "demo"
        // would hold before its setting is applied.
        state.card[0].signal.fill(Signal::Fixed(0, 0));
        CardsState before = state;
        EXPECT_FALSE(c.holds(state));
        EXPECT_EQ(ApplyCardSetting(state, c.key, c.value), "");
        EXPECT_TRUE(c.holds(state));
        EXPECT_NE(state, before);
    }
}

TEST(CardControl, UseCountChangesOnlyByteThreeOfTheOutputsRoutingWord) {
    CardsState state = DefaultState(2);
    ASSERT_EQ(ApplyCardSetting(state, "2.routing.analog_out", "0x11BBCC03"), "");
    ASSERT_EQ(ApplyCardSetting(state, "2.use_count.analog_out", "0xFF"), "");
    // The count goes into bits 24 to 31: 0x11BBCC03 with 0xFF becomes 0xFFBBCC03, and the lower
    // three bytes keep the routing.
    EXPECT_EQ(state.card[1].routing[2], 0xFFBBCC03u);
    // Zero shows that the old count is replaced; a count merely combined by OR would leave 0xFF
    // standing.
    ASSERT_EQ(ApplyCardSetting(state, "2.use_count.analog_out", "0"), "");
    EXPECT_EQ(state.card[1].routing[2], 0x00BBCC03u);
    EXPECT_EQ(state.card[1].routing[3], DefaultState(2).card[1].routing[3]) << "the other output is its own";
}

TEST(CardControl, BadSettingsChangeNothing) {
    // The length is right, so only a check of the digits themselves can refuse it.
    static const std::string kNotHex(2 * kConfigRecordBytes, 'G');
    // Several values lie just past a limit: 5 cards, a use count of 256, which no longer fits its
    // byte, and 4294967296, which needs 33 bits. Other keys name a card outside 1 to 4, or a
    // device that the setting does not exist for, such as the volume of digital_in.
    const std::pair<const char*, const char*> cases[] = {
        {"cards", "5"},
        {"cards", "-1"},
        {"reconfigurable", "2"},
        {"5.state", "1"},
        {"0.rate", "1"},
        {"1.colour", "1"},
        {"1.signal.analog_in", "1"},
        {"1.signal.analog_in", "1,40000"},
        {"1.signal.mixer", "demo"},
        {"1.volume.digital_in", "1"},
        {"1.mute.digital_out", "1"},
        {"1.refuse_routing.analog_in", "1"},
        {"1.refuse_routing.analog_out", "3"},
        {"1.use_count.digital_in", "1"},
        {"1.use_count.analog_out", "256"},
        {"1.use_count.analog_out", "-1"},
        {"1.routing.analog_in", "xyz"},
        {"1.rate", "-5"},
        {"bogus", "1"},
        {"1.state", "1e3"},
        {"1.fail.0x0042", "1"},
        {"1.fail.bogus", "1"},
        {"1.fail.0x4042", "-1"},
        {"1.fail_open.mixer", "1"},
        {"1.config.Reserved4", "1"},
        {"1.config.DSoundLatency", "4294967296"},
        {"1.config.DSoundLatency", "x"},
        {"1.config", "00"},
        {"1.config", kNotHex.c_str()},
        {"1.config.GsifLatency.x", "1"},
        {"fail.getconfigs", "1"},
        {"fail.setconfig", "2"},
        {"fail", "1"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        CardsState state = DefaultState(2);
        EXPECT_NE(ApplyCardSetting(state, key, value), "");
        // A refused setting leaves the state as it was, also when part of its value could be read,
        // as in "1,40000". A caller has nothing to undo.
        EXPECT_EQ(state, DefaultState(2));
    }
}

TEST(CardState, AFileWrittenBeforeTimingAndFailuresWereKeptStillLoads) {
    CardsState state = DefaultState(2);
    state.card[1].rate = 48000;
    auto json = nlohmann::json::parse(StateToJson(state).dump());
    // The state above leaves both sections at their defaults, so the comparison holds only if
    // loading fills in the same defaults for a section that is absent.
    json.erase("onthefly");
    json.erase("fail");
    std::string error;
    auto back = StateFromJson(json, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, state);
}

TEST(CardState, ShowNamesTheRecordsFields) {
    CardsState state = DefaultState(1);
    ASSERT_EQ(ApplyCardSetting(state, "1.config.DSoundLatency", "150"), "");
    // The second argument adds the record's fields by name, for reading by people; they repeat
    // what the hex form already holds.
    auto shown = StateToJson(state, true);
    EXPECT_EQ(shown["card"][0]["config_fields"]["DSoundLatency"], 150);
    EXPECT_EQ(shown["card"][0]["config_fields"]["RestrictedDevice"], -1);
    EXPECT_EQ(shown["card"][0]["config_fields"].size(), ConfigFields().size());
    EXPECT_FALSE(StateToJson(state)["card"][0].contains("config_fields")) << "the file keeps the hex only";
}

TEST(CardState, WritersInSeveralProcessesLoseNoUpdate) {
    zorvtest::CardMachine machine(1);
    // The rate serves as a plain counter here, so it has to start from 0.
    machine.Set("1.rate", "0");
    constexpr int kProcesses = 4, kUpdates = 25;
    EXPECT_TRUE(zorvtest::RunInChildren(kProcesses, [&](int) {
        // Each child has a store of its own, so the file is what the processes share, and the
        // updates must exclude each other across processes.
        StateStore store(machine.root());
        for (int i = 0; i < kUpdates; ++i)
            store.Update([](CardsState& s) {
                // The old value has to be read within the same Update that writes the new one. If
                // two processes both read 7 and both wrote 8, one step would be lost and the sum
                // would stay below 4 * 25 = 100.
                ++s.card[0].rate;
                return true;
            });
    }));
    EXPECT_EQ(machine.State().card[0].rate, std::uint32_t(kProcesses * kUpdates));
}

} // namespace
