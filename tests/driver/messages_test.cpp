// The packing of the driver messages' values.
#include <gtest/gtest.h>

#include "driver/messages.h"

namespace {

TEST(DriverValues, APairIsLeftInTheLowWordAndRightInTheHighWord) {
    // The second pair packs to 0x1F00A000. Its left word has the top bit set, so a sign extension
    // would spill into the right word and show.
    const std::pair<win::WORD, win::WORD> pairs[] = {
        {0, 0}, {0xA000, 0x1F00}, {0, driver::kPairFlagSet}, {1, 0}};
    for (const auto& [left, right] : pairs) {
        win::DWORD packed = driver::PackPair(left, right);
        EXPECT_EQ(packed & 0xFFFF, left);
        EXPECT_EQ(packed >> 16, right);
        EXPECT_EQ(driver::PairLeft(packed), left);
        EXPECT_EQ(driver::PairRight(packed), right);
    }
}

TEST(DriverValues, ARoutingWordChangesOnlyTheByteReplaced) {
    // Byte n, counted from the lowest, holds n + 1, so a mixed-up position shows at once.
    // Replacing byte 2, for instance, has to give 0x04EE0201.
    const win::DWORD word = 0x04030201;
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(driver::RoutingByte(word, n), n + 1);
        win::DWORD changed = driver::WithRoutingByte(word, n, 0xEE);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(driver::RoutingByte(changed, other), other == n ? 0xEE : other + 1) << n << other;
    }
}

} // namespace
