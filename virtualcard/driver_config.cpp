#include "virtualcard/driver_config.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>

namespace virtualcard {

namespace {

constexpr std::uint32_t kStatesBytes = 20;
constexpr std::uint32_t kWordBytes = 4;
constexpr std::uint32_t kConfigBlockBytes = kMaxCards * kConfigRecordBytes;
constexpr std::uint32_t kGsifTimingBytes = 48;
constexpr std::uint32_t kGsifGranularityOffset = 40;
constexpr std::uint32_t kGsifLatencyOffset = 44;
constexpr std::uint32_t kDone = 1;

struct Command {
    ConfigCommand id;
    std::uint32_t size;
    bool (*run)(StateStore& store, std::uint8_t* data);
};

bool GetStates(StateStore& store, std::uint8_t* data) {
    const CardsState& state = store.Current();
    PutWord(data, std::uint32_t(state.overall));
    for (int c = 0; c < kMaxCards; ++c)
        PutWord(data + 4 * (c + 1), c < state.cards ? std::uint32_t(state.card[c].state) : 0);
    return true;
}

bool Reconfigurable(StateStore& store, std::uint8_t* data) {
    PutWord(data, store.Current().reconfigurable ? 1 : 0);
    return true;
}

bool GetConfig(StateStore& store, std::uint8_t* data) {
    const CardsState& state = store.Current();
    for (int c = 0; c < kMaxCards; ++c)
        std::memcpy(data + c * kConfigRecordBytes, state.card[c].config.data(), kConfigRecordBytes);
    return true;
}

bool SetConfig(StateStore& store, std::uint8_t* data) {
    return store.Update([&](CardsState& state) {
        for (int c = 0; c < kMaxCards; ++c)
            std::memcpy(state.card[c].config.data(), data + c * kConfigRecordBytes, kConfigRecordBytes);
        return true;
    });
}

// The timing takes effect at once on the card; the last one is kept where card control shows it.
bool SetConfigOnTheFly(StateStore& store, std::uint8_t* data) {
    return store.Update([&](CardsState& state) {
        state.onTheFly.granularity = std::int32_t(GetWord(data + kGsifGranularityOffset));
        state.onTheFly.latency = std::int32_t(GetWord(data + kGsifLatencyOffset));
        ++state.onTheFly.count;
        return true;
    });
}

constexpr std::array<Command, 5> kCommands{{
    {ConfigCommand::GetStates, kStatesBytes, &GetStates},
    {ConfigCommand::Reconfigurable, kWordBytes, &Reconfigurable},
    {ConfigCommand::GetConfig, kConfigBlockBytes, &GetConfig},
    {ConfigCommand::SetConfig, kConfigBlockBytes, &SetConfig},
    {ConfigCommand::SetConfigOnTheFly, kGsifTimingBytes, &SetConfigOnTheFly},
}};

std::string_view WordOf(const Command& command) {
    return kConfigCommandWords[std::size_t(command.id)];
}

// "$0047000A" with its prefix character; at most 8 hex digits.
std::optional<std::uint32_t> ParseAddress(std::string_view text, char prefix) {
    if (text.size() < 2 || text.size() > 9 || text[0] != prefix)
        return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void RunDriverConfig(Hardware& hardware, std::string_view parameters) {
    std::istringstream words{std::string(parameters)};
    std::string word, dataText, flagText, extra;
    words >> word >> dataText >> flagText;
    bool wellFormed = !(words >> extra);
    auto data = ParseAddress(dataText, '$');
    auto flag = ParseAddress(flagText, '#');

    TraceLine line;
    line.Str("op", "config").Str("command", word);
    if (data)
        line.Hex("data", *data);
    if (flag)
        line.Hex("flag", *flag);

    const Command* command = nullptr;
    for (const auto& c : kCommands)
        if (WordOf(c) == word)
            command = &c;
    std::uint8_t* dataBytes = command && data ? BlockBytes(*data, command->size) : nullptr;
    std::uint8_t* flagBytes = flag ? BlockBytes(*flag, kWordBytes) : nullptr;
    // A command made to fail does nothing, as a driver that cannot carry it out.
    bool failing = command && hardware.store.Current().failConfig[std::size_t(command->id)];
    bool done = wellFormed && dataBytes && flagBytes && !failing && command->run(hardware.store, dataBytes);
    line.Int("result", done ? 1 : 0);
    if (dataBytes)
        line.Bytes("block", {dataBytes, command->size});
    // Traced before the flag goes up: from then on the block is the caller's again, to change or free,
    // and the caller's next call must come after this one in the trace.
    hardware.trace.Append(line);
    if (done) {
        // The caller reads the data block once it sees the flag.
        std::atomic_thread_fence(std::memory_order_release);
        PutWord(flagBytes, kDone);
    }
}

} // namespace virtualcard
