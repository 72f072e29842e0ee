// The cards' state as a counter store: each slot is a card's device node, the shared counter the count
// of on-the-fly records, changed through the state store's Update (its transaction). The rest of the
// state is the default of four cards and must stay so.
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "tests/reliability/store_adapters.h"
#include "virtualcard/state_json.h"
#include "virtualcard/state_store.h"

namespace zorvtest {

namespace {

using virtualcard::CardsState;

// The state with its counters cleared, to compare with the default.
CardsState WithoutCounters(CardsState state) {
    for (int slot = 0; slot < kCounterSlots; ++slot)
        state.card[slot].devnode = 0;
    state.onTheFly.count = 0;
    return state;
}

class CardCounters : public CounterStore {
public:
    std::filesystem::path File() const override { return virtualcard::StateFile(win::MachineRoot()); }

    void Prepare() override {
        std::filesystem::path file = File();
        std::filesystem::create_directories(file.parent_path());
        win::host::ReplaceFile(file, virtualcard::StateToJson(WithoutCounters(Fixed())).dump(2) + '\n');
    }

    std::optional<std::string> Increment(int slot, std::uint32_t value) override {
        if (!store_)
            store_ =
                std::make_unique<virtualcard::StateStore>(win::MachineRoot(), [this](const std::string& why) {
                    reset_ = "the file was set back: " + why;
                });
        std::optional<std::string> failure;
        bool written = store_->Update([&](CardsState& state) {
            std::uint32_t& had = state.card[slot].devnode;
            if (had != value - 1) {
                failure = "the slot's previous update is lost: it holds " + std::to_string(had);
                return false;
            }
            had = value;
            ++state.onTheFly.count;
            return true;
        });
        if (reset_)
            return reset_;
        if (!written && !failure)
            failure = "the state could not be written";
        return failure;
    }

    Counters Read() const override {
        Counters found;
        std::ifstream in(File(), std::ios::binary);
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string error;
        std::optional<CardsState> state =
            json.is_discarded() ? std::nullopt : virtualcard::StateFromJson(json, error);
        if (!state) {
            found.problem = json.is_discarded() ? "not JSON" : error;
            return found;
        }
        if (!(WithoutCounters(*state) == WithoutCounters(Fixed())))
            found.problem = "the state beside the counters changed";
        for (int slot = 0; slot < kCounterSlots; ++slot)
            found.slot[slot] = state->card[slot].devnode;
        found.shared = state->onTheFly.count;
        return found;
    }

private:
    static CardsState Fixed() { return virtualcard::DefaultState(kCounterSlots); }

    std::unique_ptr<virtualcard::StateStore> store_;
    std::optional<std::string> reset_;
};

} // namespace

std::unique_ptr<CounterStore> MakeCardCounters() {
    return std::make_unique<CardCounters>();
}

} // namespace zorvtest
