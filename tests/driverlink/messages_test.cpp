// The packing of the driver messages' values.
#include <gtest/gtest.h>

#include "driverlink/messages.h"

namespace {

TEST(DriverValues, APairIsLeftInTheLowWordAndRightInTheHighWord) {
    // The second pair, with different nonzero halves, catches swapped words: it must pack to
    // 0x1F00A000.
    const std::pair<win::WORD, win::WORD> pairs[] = {
        {0, 0}, {0xA000, 0x1F00}, {0, driverlink::kPairFlagSet}, {1, 0}};
    for (const auto& [left, right] : pairs) {
        win::DWORD packed = driverlink::PackPair(left, right);
        EXPECT_EQ(packed & 0xFFFF, left);
        EXPECT_EQ(packed >> 16, right);
        EXPECT_EQ(driverlink::PairLeft(packed), left);
        EXPECT_EQ(driverlink::PairRight(packed), right);
    }
}

TEST(DriverValues, ARoutingWordChangesOnlyTheByteReplaced) {
    // Byte n, counted from the lowest, holds n + 1, so each position can be told from the others.
    const win::DWORD word = 0x04030201;
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(driverlink::RoutingByte(word, n), n + 1);
        // For n = 1 the word becomes 0x0403EE01: the new value in byte 1, the other three as
        // before.
        win::DWORD changed = driverlink::WithRoutingByte(word, n, 0xEE);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(driverlink::RoutingByte(changed, other), other == n ? 0xEE : other + 1) << n << other;
    }
}

} // namespace
