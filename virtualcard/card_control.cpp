/*
 * Takes a dotted key apart and routes its value to one part of the cards' state. The public
 * ApplyCardSetting handles the keys common to all cards and hands N.* keys to the per-card
 * overload, which passes them on to the config, failure or device helpers. A setter returns an
 * empty string on success or the tail of an error sentence, which the public function completes
 * with the key. They write to a copy of the state, which replaces the caller's only when no error
 * came back.
 */
#include "virtualcard/card_control.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/win/clock.h"
#include "virtualcard/hex.h"
#include "virtualcard/peak_table_cache.h"

namespace virtualcard {

namespace {

// Base 0 picks hex or decimal by the prefix, so "0x10" gives 16 and "10" gives 10. In base 16 the
// prefix is optional: "1F" and "0x1F" both give 31. The sign comes off first because it stands
// before the prefix, as in "-0x10".
std::optional<std::int64_t> ParseNumber(std::string_view text, int base) {
    bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (base == 0) {
        base = text.starts_with("0x") || text.starts_with("0X") ? 16 : 10;
        if (base == 16)
            text.remove_prefix(2);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up, so "12x" and "0x" are refused, as is a number too large for
    // 64 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// The parts are views into key's text and live no longer than it does. There is always at least
// one part, so parts[0] may be read unchecked; an empty key gives one empty part, and "1..rate"
// has an empty part in the middle.
std::vector<std::string_view> SplitDots(std::string_view key) {
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = key.find('.')) != std::string_view::npos; key.remove_prefix(at + 1))
        parts.push_back(key.substr(0, at));
    parts.push_back(key);
    return parts;
}

// Parses value into target within [min, max]; the error text otherwise.
template <class T>
std::string SetNumber(T& target, std::string_view value, std::int64_t min, std::int64_t max, int base = 0) {
    auto n = ParseNumber(value, base);
    if (!n || *n < min || *n > max)
        return "must be a number from " + std::to_string(min) + " to " + std::to_string(max);
    // The range check is what keeps this narrowing from losing bits, so min and max must fit T. On
    // an error target keeps its old value.
    target = T(*n);
    return {};
}

// file:PATH: the file must decode now (into this process's cache); it is kept by its absolute path and
// starts playing now.
std::string SetFileSignal(Signal& signal, std::string_view path) {
    if (path.empty())
        return "names no file (file:PATH)";
    std::error_code ec;
    // Made absolute because a relative path would name another file under another working
    // directory.
    std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec)
        return "cannot locate " + std::string(path) + ": " + ec.message();
    std::string error;
    // Loading before the signal is assigned means that a file that cannot be decoded leaves the
    // old signal in place.
    if (!ProcessPeakTables().Load(absolute.string(), error))
        return "cannot play " + absolute.string() + ": " + error;
    signal = Signal::File(absolute.string(), win::clock::Now());
    return {};
}

// Tries the two worded forms first; whatever is left must be a pair such as "100,200".
std::string SetSignal(Signal& signal, std::string_view value) {
    if (value == "demo") {
        signal = Signal{};
        return {};
    }
    if (value.starts_with(kFileSignalPrefix))
        return SetFileSignal(signal, value.substr(kFileSignalPrefix.size()));
    std::size_t comma = value.find(',');
    auto left = ParseNumber(value.substr(0, comma), 10);
    // Without a comma, left takes the whole text and right stays empty, so a lone number is
    // refused. With "1,2,3" right sees "2,3" and fails on the second comma.
    auto right = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1), 10);
    if (!left || !right || *left < 0 || *right < 0 || *left > kMaxPeak || *right > kMaxPeak)
        return "must be L,R (each 0 to 32767), demo or file:PATH";
    signal = Signal::Fixed(std::uint16_t(*left), std::uint16_t(*right));
    return {};
}

// N.fail.MSG=RESULT: the message (DRV_USER and above, hex or decimal) gets RESULT; 0 takes it back.
std::string SetFailure(CardState& card, std::string_view msg, std::string_view value) {
    auto number = ParseNumber(msg, 0);
    if (!number || *number < 0x4000 || *number > 0xFFFF)
        return "names no private message (0x4000 to 0xFFFF)";
    std::uint32_t result = 0;
    if (auto error = SetNumber(result, value, 0, std::numeric_limits<std::uint32_t>::max()); !error.empty())
        return error;
    // Only nonzero results are kept in the map, so a message without an entry is one that was not
    // made to fail. Erasing an absent entry does nothing, so taking back twice is harmless.
    if (result)
        card.fail[std::uint32_t(*number)] = result;
    else
        card.fail.erase(std::uint32_t(*number));
    return {};
}

// The limits are 64-bit so that signed and unsigned 32-bit ranges can both be compared with
// ParseNumber's result without wrapping.
constexpr std::int64_t kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kWordMax = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kByteMax = std::numeric_limits<std::uint8_t>::max();

// A setting the device does not have, such as volume on a digital device or use_count on an input,
// matches none of the tests and ends at the last return.
std::string ApplyDeviceSetting(CardState& card, std::string_view what, Device device,
                               std::string_view value) {
    const DeviceInfo& info = Info(device);
    if (what == "signal")
        return SetSignal(card.signal[int(device)], value);
    // Base 16 is fixed here, so "10" means 0x10, unlike the other numbers, where it means ten.
    if (what == "routing")
        return SetNumber(card.routing[int(device)], value, 0, kWordMax, 16);
    if (what == "refuse_routing" && !info.input)
        return SetNumber(card.refuseRouting[int(device)], value, 0, kRefuseEverySource);
    if (what == "use_count" && !info.input) {
        // Parsed into a local first, so a bad count leaves the routing word untouched. A count of
        // 3 is merged in as 0x03000000.
        std::uint8_t count = 0;
        std::string error = SetNumber(count, value, 0, kByteMax);
        if (error.empty())
            card.routing[int(device)] =
                (card.routing[int(device)] & ~kUseCountMask) | (std::uint32_t(count) << 24);
        return error;
    }
    if (what == "volume" && info.analog)
        return SetNumber(card.volume[int(device)], value, 0, kWordMax);
    if (what == "mute" && info.analog)
        return SetNumber(card.mute[int(device)], value, 0, kWordMax);
    if (what == "fail_open")
        return SetNumber(card.failOpen[int(device)], value, 0, kWordMax);
    return "is not a setting of " + std::string(info.key);
}

// N.config=HEX replaces the whole record; N.config.FIELD=NUMBER sets one named field.
std::string ApplyConfigSetting(ConfigRecord& config, const std::vector<std::string_view>& parts,
                               std::string_view value) {
    // The caller lets only two or three parts through, so past this branch parts[2] exists.
    if (parts.size() == 2) {
        auto bytes = ParseHexBytes(value);
        // The size must match exactly before the copy, since the record is a fixed array of 172
        // bytes; that makes 344 digits.
        if (!bytes || bytes->size() != kConfigRecordBytes)
            return "must be the whole record: " + std::to_string(2 * kConfigRecordBytes) + " hex digits";
        std::copy(bytes->begin(), bytes->end(), config.begin());
        return {};
    }
    auto offset = ConfigFieldOffset(parts[2]);
    if (!offset) {
        std::string names;
        for (const ConfigField& field : ConfigFields())
            names += (names.empty() ? "" : ", ") + std::string(field.name);
        return "names no field of the record (" + names + ")";
    }
    // Flags may be written as -1 or as their 32 bits.
    std::int64_t field = 0;
    // The range joins the signed and unsigned 32-bit ones, -2147483648 to 4294967295. The cast
    // through uint32 makes both spellings one value: -1 and 0xFFFFFFFF are each stored as FF FF FF
    // FF.
    std::string error = SetNumber(field, value, kLongMin, kWordMax);
    if (error.empty())
        SetConfigField(config, *offset, std::int32_t(std::uint32_t(field)));
    return error;
}

std::string ApplyFailSetting(CardsState& state, std::string_view word, std::string_view value) {
    // A word's position doubles as the index into failConfig, which RunDriverConfig reads by
    // command id, so the word list must stay in the order of ConfigCommand.
    for (std::size_t i = 0; i < kConfigCommandWords.size(); ++i)
        if (kConfigCommandWords[i] == word)
            return SetNumber(state.failConfig[i], value, 0, 1);
    return "names no configuration command (getstates, reconfigurable, getconfig, setconfig, "
           "setconfig_onthefly)";
}

// The order matters for three-part keys: config and fail are tested first because their last part
// is a field or a message, while any other three-part key must end in a device.
std::string ApplyCardSetting(CardState& card, const std::vector<std::string_view>& parts,
                             std::string_view value) {
    if ((parts.size() == 2 || parts.size() == 3) && parts[1] == "config")
        return ApplyConfigSetting(card.config, parts, value);
    if (parts.size() == 2 && parts[1] == "state")
        return SetNumber(card.state, value, kLongMin, kLongMax);
    if (parts.size() == 2 && parts[1] == "devnode")
        return SetNumber(card.devnode, value, 0, kWordMax);
    if (parts.size() == 2 && parts[1] == "rate")
        return SetNumber(card.rate, value, 0, kWordMax);
    if (parts.size() == 2 && parts[1] == "format")
        return SetNumber(card.format, value, 0, kWordMax);
    if (parts.size() == 3 && parts[1] == "fail")
        return SetFailure(card, parts[2], value);
    if (parts.size() == 3) {
        if (auto device = DeviceFromKey(parts[2]))
            return ApplyDeviceSetting(card, parts[1], *device, value);
        return "names no device (analog_in, digital_in, analog_out, digital_out)";
    }
    return "is no card setting";
}

} // namespace

// N counts from 1 and the array from 0, so "2.rate" changes card[1]. N is held against kMaxCards
// and not the current number of cards, so a card can be set up before "cards" makes it present.
std::string ApplyCardSetting(CardsState& state, std::string_view key, std::string_view value) {
    CardsState changed = state;
    std::string error;
    auto parts = SplitDots(key);
    if (key == "cards")
        error = SetNumber(changed.cards, value, 0, kMaxCards);
    else if (key == "overall")
        error = SetNumber(changed.overall, value, kLongMin, kLongMax);
    else if (key == "reconfigurable")
        error = SetNumber(changed.reconfigurable, value, 0, 1);
    else if (parts.size() == 2 && parts[0] == "fail")
        error = ApplyFailSetting(changed, parts[1], value);
    else if (auto card = ParseNumber(parts[0], 10);
             parts.size() > 1 && card && *card >= 1 && *card <= kMaxCards)
        error = ApplyCardSetting(changed.card[*card - 1], parts, value);
    else
        error = "is no setting (cards, overall, reconfigurable, fail.COMMAND, or N.KEY with N from 1 to 4)";
    // The helpers' texts lack a subject, which the key supplies: "cards must be a number from 0 to
    // 4".
    if (!error.empty())
        return std::string(key) + " " + error;
    state = changed;
    return {};
}

} // namespace virtualcard
