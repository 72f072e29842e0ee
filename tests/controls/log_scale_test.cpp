/*
 * Table-driven checks of two numeric helpers: a logarithm to a chosen base, compared with the
 * quotient of two natural logarithms, and a rounding to int that sends halves to the even
 * neighbour. Each suite joins a struct of parameters to one test body, so a new case is just
 * another row of values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/log_scale.h"
#include "controls/rounding.h"

namespace {

struct LogCase {
    double base;
    double x;
};

class LogToBaseTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogToBaseTest, IsTheNaturalLogarithmsQuotient) {
    EXPECT_NEAR(controls::LogToBase(GetParam().base, GetParam().x),
                std::log(GetParam().x) / std::log(GetParam().base), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Values, LogToBaseTest,
                         ::testing::Values(LogCase{10, 26}, LogCase{10, 1000}, LogCase{2, 8},
                                           LogCase{10, 1.042}, LogCase{3, 0.5}));

struct RoundCase {
    double value;
    int expected;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(controls::Round(GetParam().value), GetParam().expected);
}

// 97.5 goes up to 98 but 96.5 down to 96, as both go to the even side. NaN gives 0, and values
// beyond int stop at its limits.
INSTANTIATE_TEST_SUITE_P(Values, RoundTest,
                         ::testing::Values(RoundCase{97.5, 98}, RoundCase{96.5, 96}, RoundCase{0.5, 0},
                                           RoundCase{1.5, 2}, RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-7.6, -8},
                                           RoundCase{NAN, 0}, RoundCase{1e12, 2147483647},
                                           RoundCase{-1e12, -2147483647 - 1}));

} // namespace
