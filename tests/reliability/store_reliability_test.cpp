// Short versions of the kill and concurrency runs, for every store (store_stress runs the long ones).
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#include "tests/reliability/store_runs.h"
#include "tests/support/temp_machine.h"

namespace {

class StoreReliability : public testing::TestWithParam<std::string_view> {
protected:
    zorvtest::TempMachine machine_;
    std::unique_ptr<zorvtest::CounterStore> store_ = zorvtest::MakeCounterStore(GetParam());
};

TEST_P(StoreReliability, KilledWritersLeaveASoundFileWithEveryConfirmedUpdate) {
    zorvtest::KillRun run;
    run.kills = 200;
    run.seed = std::random_device()();
    zorvtest::RunReport report = zorvtest::KillWritersAtRandom(*store_, run);
    EXPECT_FALSE(report.failure) << *report.failure;
    EXPECT_GE(report.confirmed, 20u) << "the writers hardly got to write before they were killed";
}

TEST_P(StoreReliability, ConcurrentProcessesLoseNoUpdate) {
    zorvtest::RunReport report = zorvtest::UpdateConcurrently(*store_, zorvtest::kCounterSlots, 100);
    EXPECT_FALSE(report.failure) << *report.failure;
    EXPECT_EQ(report.confirmed, 400u);
}

// The checks the runs rely on: an update that is not the next one is refused, and a torn file is found.
TEST_P(StoreReliability, UpdatesOutOfTurnAndTornFilesAreCaught) {
    store_->Prepare();
    ASSERT_EQ(store_->Increment(1, 1), std::nullopt);
    zorvtest::Counters after = store_->Read();
    ASSERT_FALSE(after.problem) << *after.problem;
    EXPECT_EQ(after.slot[1], 1u);
    EXPECT_EQ(after.shared, 1u);
    EXPECT_NE(store_->Increment(1, 1), std::nullopt) << "an update that repeats the last one must fail";
    EXPECT_NE(store_->Increment(2, 5), std::nullopt) << "an update that skips some must fail";
    EXPECT_EQ(store_->Read().shared, 1u);

    std::filesystem::resize_file(store_->File(), std::filesystem::file_size(store_->File()) / 2);
    EXPECT_TRUE(store_->Read().problem) << "a file cut in half must not read as sound";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreReliability, testing::ValuesIn(zorvtest::kCounterStoreNames),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
