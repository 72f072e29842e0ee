// Reporting the driver's states at start: which codes are shown, for which card, in which order.
#include <gtest/gtest.h>

#include "driverlink/error_box.h"
#include "platform/win/msgbox.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

struct StatesCase {
    const char* name;
    driverlink::DriverStates states;
    // The reports expected: card number (0 = none) and code.
    std::vector<std::pair<int, int>> reports;
};

void PrintTo(const StatesCase& statesCase, std::ostream* out) {
    *out << statesCase.name;
}

class DriverStatesReport : public ShellFixture, public ::testing::WithParamInterface<StatesCase> {};

TEST_P(DriverStatesReport, ShowsTheMessagesInOrder) {
    // The fixture has answers queued, so no box holds up the call.
    shell::CheckDriverStates(GetParam().states);
    std::vector<Box> shown = Boxes();
    win::ClearMessageBoxHistory();
    // The expected boxes are made by reporting each pair directly, with the history emptied after
    // the first set was copied. Caption, text and flags are thus compared without repeating them
    // here.
    for (auto [card, code] : GetParam().reports)
        driverlink::ShowDriverError(card, code);
    EXPECT_EQ(shown, Boxes());
    // Catches a report that shows no box, which would shorten both lists alike.
    EXPECT_EQ(shown.size(), GetParam().reports.size());
}

// States 0 and 1 are not reported for a card, but an unknown code such as 7 is. Overall -18 with
// card 1 at -18 gives one box, for card 1; with card 1 at -30 it gives two, first -18 without a
// card, then -30 for card 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverStatesReport,
    ::testing::Values(
        StatesCase{"AllUp", {1, {1, 1, 1, 1}}, {}},
        StatesCase{"SecondCardFailed", {1, {1, -30, 0, 0}}, {{2, -30}}},
        StatesCase{"OverallIsFirstCards", {-18, {-18, 0, 0, 0}}, {{1, -18}}},
        StatesCase{"OverallWithoutFirstCard", {-18, {0, -30, 0, 0}}, {{0, -18}}},
        StatesCase{"OverallAndFirstCardDiffer", {-18, {-30, 1, 0, 0}}, {{0, -18}, {1, -30}}},
        StatesCase{"WrongKernelModuleOnly", {-27, {-30, -30, -30, -30}}, {{0, -27}}},
        StatesCase{"SilentFailure", {-17, {-30, -30, 0, 0}}, {}},
        StatesCase{"FourCardsFailed", {1, {-30, -31, -32, -33}}, {{1, -30}, {2, -31}, {3, -32}, {4, -33}}},
        StatesCase{"UnknownCodes", {-999, {-998, 7, 0, 0}}, {{0, -999}, {1, -998}, {2, 7}}},
        StatesCase{"NoCardAtAll", {0, {0, 0, 0, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
