// A discovery run against the virtual cards, as the driver trace records it.
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "driverlink/discovery.h"
#include "tests/support/card_machine.h"

namespace {

// Writes the lowest byte first, as the value lies in memory, because the trace dumps a block byte
// by byte. For example, 0x00471234 becomes "34124700". The buffer holds eight digits and the
// terminating zero.
std::string LittleEndianHex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF, value >> 24);
    return text;
}

TEST(DiscoveryTrace, OneDeviceNodeExchangePerCardOnItsAnalogOutput) {
    zorvtest::CardMachine machine(2);
    // Has to be set before discovery, which reads the node once and keeps it.
    machine.Set("2.devnode", "0x00471234");
    driverlink::DiscoverCards();
    auto state = machine.State();
    ASSERT_EQ(driverlink::CardCount, 2);
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 6u);
    for (int card = 0; card < 2; ++card) {
        SCOPED_TRACE(card);
        const auto& open = lines[3 * card];
        const auto& msg = lines[3 * card + 1];
        const auto& close = lines[3 * card + 2];
        // The handle's value cannot be known beforehand, so it is taken from the open line; the
        // message and the close must then carry the same one.
        int handle = open["handle"];
        using Json = nlohmann::ordered_json;
        int pid = ::getpid();
        // Comparing the dumped text of ordered JSON checks the order of the keys as well as their
        // values. There is no foreign device in this table, so the second card's analog output is
        // device 2, and its sequence numbers are 4, 5 and 6.
        EXPECT_EQ(open.dump(), Json({{"seq", 3 * card + 1},
                                     {"pid", pid},
                                     {"op", "open"},
                                     {"dir", "out"},
                                     {"device", 2 * card},
                                     {"card", card},
                                     {"kind", "analog"},
                                     {"handle", handle},
                                     {"result", 0}})
                                   .dump());
        // p1 is an address that differs from run to run, so here it is compared with itself and is
        // checked properly after the loop. The block must hold the node as the driver wrote it.
        EXPECT_EQ(msg.dump(), Json({{"seq", 3 * card + 2},
                                    {"pid", pid},
                                    {"op", "msg"},
                                    {"dir", "out"},
                                    {"handle", handle},
                                    {"card", card},
                                    {"kind", "analog"},
                                    {"msg", "0x4011"},
                                    {"name", "WODM_GETDEVNODE"},
                                    {"p1", msg["p1"]},
                                    {"p2", "0x00000000"},
                                    {"result", 0},
                                    {"block", LittleEndianHex(state.card[card].devnode)}})
                                  .dump());
        EXPECT_EQ(close.dump(), Json({{"seq", 3 * card + 3},
                                      {"pid", pid},
                                      {"op", "close"},
                                      {"dir", "out"},
                                      {"handle", handle},
                                      {"card", card},
                                      {"kind", "analog"},
                                      {"result", 0}})
                                    .dump());
        EXPECT_EQ(driverlink::CardDevNodes[card], std::int32_t(state.card[card].devnode));
    }
    EXPECT_EQ(lines[1]["p1"], lines[4]["p1"]) << "one block for the whole run";
    EXPECT_TRUE(std::regex_match(lines[1]["p1"].get<std::string>(), std::regex("0x[0-9A-F]{8}")));
}

} // namespace
