/*
 * Turns a CardsState into JSON and reads it back with every value checked. Writer and reader share
 * the device lists and key names, so a field added to one side needs its counterpart on the other.
 * On reading, a problem at any depth is thrown, by Damaged or by the JSON library, and
 * StateFromJson alone catches it, so its caller gets a whole state or an error text, never a
 * half-read one. Optional keys that are absent leave the defaults of the state's types in place.
 */
#include "virtualcard/state_json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "virtualcard/hex.h"

namespace virtualcard {

namespace {

using Json = nlohmann::ordered_json;

// Per-device fields name the devices that have them.
constexpr Device kAllDevices[] = {Device::AnalogIn, Device::DigitalIn, Device::AnalogOut, Device::DigitalOut};
constexpr Device kAnalogDevices[] = {Device::AnalogIn, Device::AnalogOut};
constexpr Device kOutputDevices[] = {Device::AnalogOut, Device::DigitalOut};

// Builds an object with one entry per listed device, keyed by the device's own key. The reader
// walks the same lists, so a device dropped from a list is neither written nor expected.
template <class Devices, class Get> Json PerDevice(const Devices& devices, Get get) {
    Json json = Json::object();
    for (Device d : devices)
        json[std::string(Info(d).key)] = get(d);
    return json;
}

// A message number as the trace writes it ("0x4042").
std::string HexWord(std::uint32_t value) {
    char text[16];
    // Pads to four digits but does not cut: 0x42 gives 0x0042 and 0x12345 stays whole. The longest
    // result, ten characters, fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "0x%04X", unsigned(value));
    return text;
}

// The reverse of HexWord, though looser: digits of either case and any padding are taken, as long
// as the value fits 32 bits.
std::optional<std::uint32_t> ParseHexWord(std::string_view text) {
    if (!text.starts_with("0x"))
        return std::nullopt;
    // from_chars with base 16 does not accept the prefix itself, so it has to go first.
    text.remove_prefix(2);
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The end check refuses trailing characters: for 0x40zz the conversion succeeds with 0x40 but
    // stops before the z.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A file signal's start time is not part of this value; SignalStartsToJson writes it under a key
// of its own.
Json SignalToJson(const Signal& signal) {
    switch (signal.kind) {
    case Signal::Kind::Fixed:
        return Json::array({signal.left, signal.right});
    case Signal::Kind::File:
        return std::string(kFileSignalPrefix) + signal.file;
    case Signal::Kind::Demo:
        break;
    }
    return "demo";
}

// When each device playing a file started it; only those devices are listed.
Json SignalStartsToJson(const CardState& card) {
    Json json = Json::object();
    for (Device d : kAllDevices)
        if (card.signal[int(d)].kind == Signal::Kind::File)
            json[std::string(Info(d).key)] = card.signal[int(d)].startMs;
    return json;
}

// An empty present gives the plain form. With a value, the card also gets its presence and its
// config fields by name, both derived from other data and ignored by CardFromJson.
Json CardToJson(const CardState& card, std::optional<bool> present) {
    Json json = Json::object();
    if (present)
        json["present"] = *present;
    json["state"] = card.state;
    json["devnode"] = card.devnode;
    json["rate"] = card.rate;
    json["format"] = card.format;
    json["signal"] = PerDevice(kAllDevices, [&](Device d) { return SignalToJson(card.signal[int(d)]); });
    json["signal_start"] = SignalStartsToJson(card);
    json["routing"] = PerDevice(kAllDevices, [&](Device d) { return card.routing[int(d)]; });
    json["refuse_routing"] =
        PerDevice(kOutputDevices, [&](Device d) { return int(card.refuseRouting[int(d)]); });
    json["volume"] = PerDevice(kAnalogDevices, [&](Device d) { return card.volume[int(d)]; });
    json["mute"] = PerDevice(kAnalogDevices, [&](Device d) { return card.mute[int(d)]; });
    // The whole record goes out as raw bytes, so it comes back exactly, whichever fields have
    // names.
    json["config"] = HexBytes(card.config.data(), card.config.size());
    // Set before the loop so that a card without failures still has an empty object here.
    json["fail"] = Json::object();
    for (const auto& [msg, result] : card.fail)
        json["fail"][HexWord(msg)] = result;
    json["fail_open"] = PerDevice(kAllDevices, [&](Device d) { return card.failOpen[int(d)]; });
    if (present) {
        Json fields = Json::object();
        for (const ConfigField& field : ConfigFields())
            fields[std::string(field.name)] = GetConfigField(card.config, field.offset);
        json["config_fields"] = fields;
    }
    return json;
}

[[noreturn]] void Damaged(const std::string& what) {
    throw std::runtime_error(what);
}

// The bounds are all 64-bit signed because Number compares in that type, which holds both the
// signed and the unsigned 32-bit range. Start times are therefore capped at the signed 64-bit
// maximum, although the field is unsigned.
constexpr std::int64_t kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kWordMax = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kStartMax = std::numeric_limits<std::int64_t>::max();

// Checks the range before narrowing to T; otherwise 4294967296 would end up as 0 in a 32-bit
// field. Fractions, strings and the JSON words true and false are refused, and so is 1.0. The name
// in what goes into the error text.
template <class T>
T Number(const nlohmann::json& value, std::string_view what, std::int64_t min, std::int64_t max) {
    if (!value.is_number_integer())
        Damaged(std::string(what) + " is not a whole number");
    auto n = value.get<std::int64_t>();
    if (n < min || n > max)
        Damaged(std::string(what) + " is out of range");
    return T(n);
}

// A missing device key throws here, so every device of a list must be there. The result refers
// into group and lives only as long as it does.
const nlohmann::json& Field(const nlohmann::json& group, Device d) {
    return group.at(std::string(Info(d).key));
}

Signal SignalFromJson(const nlohmann::json& json) {
    if (json == "demo")
        return Signal{};
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        // A bare prefix without a path falls through to the pair check below and is refused there.
        if (text.starts_with(kFileSignalPrefix) && text.size() > kFileSignalPrefix.size())
            return Signal::File(text.substr(kFileSignalPrefix.size()), 0); // its start follows
    }
    if (!json.is_array() || json.size() != 2)
        Damaged("a signal is neither \"demo\", a file nor a pair");
    return Signal::Fixed(Number<std::uint16_t>(json[0], "a signal", 0, kMaxPeak),
                         Number<std::uint16_t>(json[1], "a signal", 0, kMaxPeak));
}

// Keys read with at() and no contains() before them are required: a missing one throws. Unknown
// keys are ignored.
CardState CardFromJson(const nlohmann::json& json) {
    CardState card;
    card.state = Number<std::int32_t>(json.at("state"), "state", kLongMin, kLongMax);
    card.devnode = Number<std::uint32_t>(json.at("devnode"), "devnode", 0, kWordMax);
    card.rate = Number<std::uint32_t>(json.at("rate"), "rate", 0, kWordMax);
    card.format = Number<std::uint32_t>(json.at("format"), "format", 0, kWordMax);
    // Signals have to be read before the starts below, which are accepted only for devices already
    // known to play a file.
    for (Device d : kAllDevices) {
        card.signal[int(d)] = SignalFromJson(Field(json.at("signal"), d));
        card.routing[int(d)] = Number<std::uint32_t>(Field(json.at("routing"), d), "routing", 0, kWordMax);
    }
    // Files played from a start may be missing from a state written before devices played files.
    if (json.contains("signal_start"))
        for (const auto& [key, start] : json.at("signal_start").items()) {
            auto device = DeviceFromKey(key);
            if (!device || card.signal[int(*device)].kind != Signal::Kind::File)
                Damaged("a signal start names no device playing a file");
            // A file device that is not listed keeps the start of 0 it got from SignalFromJson.
            card.signal[int(*device)].startMs = Number<std::uint64_t>(start, "a signal start", 0, kStartMax);
        }
    for (Device d : kOutputDevices)
        card.refuseRouting[int(d)] =
            Number<int>(Field(json.at("refuse_routing"), d), "refuse_routing", 0, kRefuseEverySource);
    for (Device d : kAnalogDevices) {
        card.volume[int(d)] = Number<std::uint32_t>(Field(json.at("volume"), d), "volume", 0, kWordMax);
        card.mute[int(d)] = Number<std::uint32_t>(Field(json.at("mute"), d), "mute", 0, kWordMax);
    }
    auto config = ParseHexBytes(json.at("config").get<std::string>());
    // The length must match before the copy, since the target array has a fixed size: 172 bytes
    // are 344 digits.
    if (!config || config->size() != kConfigRecordBytes)
        Damaged("a config record is not 172 bytes of hex");
    std::copy(config->begin(), config->end(), card.config.begin());
    // Failures are made on purpose and may be missing from a state written before they existed.
    if (json.contains("fail"))
        for (const auto& [msg, result] : json.at("fail").items()) {
            auto number = ParseHexWord(msg);
            if (!number)
                Damaged("a failing message is not a hex number");
            // Zero is not accepted as a failure result. Two spellings of one number, such as 0x42
            // and 0x0042, share an entry, and the one read later wins.
            card.fail[*number] = Number<std::uint32_t>(result, "fail", 1, kWordMax);
        }
    // Here zero is allowed, as it means that the device opens; once the key exists, all four
    // devices must be listed.
    if (json.contains("fail_open"))
        for (Device d : kAllDevices)
            card.failOpen[int(d)] =
                Number<std::uint32_t>(Field(json.at("fail_open"), d), "fail_open", 0, kWordMax);
    return card;
}

} // namespace

// Writes all card slots, including those beyond the cards present, so their settings are kept and
// the reader finds the full list it insists on.
nlohmann::ordered_json StateToJson(const CardsState& state, bool withPresent) {
    Json json = Json::object();
    json["cards"] = state.cards;
    json["overall"] = state.overall;
    // Written as 0 or 1, because Number refuses JSON booleans when this is read back. The command
    // flags below follow the same rule.
    json["reconfigurable"] = int(state.reconfigurable);
    json["card"] = Json::array();
    for (int c = 0; c < kMaxCards; ++c)
        json["card"].push_back(
            CardToJson(state.card[c], withPresent ? std::optional(c < state.cards) : std::nullopt));
    json["onthefly"] = Json{{"granularity", state.onTheFly.granularity},
                            {"latency", state.onTheFly.latency},
                            {"count", state.onTheFly.count}};
    // Unlike a card's own fail object, which is keyed by message number and lists only failures,
    // this one is keyed by command word and lists every command.
    json["fail"] = Json::object();
    for (std::size_t i = 0; i < kConfigCommandWords.size(); ++i)
        json["fail"][std::string(kConfigCommandWords[i])] = int(state.failConfig[i]);
    return json;
}

std::optional<CardsState> StateFromJson(const nlohmann::json& json, std::string& error) {
    try {
        CardsState state;
        state.cards = Number<int>(json.at("cards"), "cards", 0, kMaxCards);
        state.overall = Number<std::int32_t>(json.at("overall"), "overall", kLongMin, kLongMax);
        state.reconfigurable = Number<int>(json.at("reconfigurable"), "reconfigurable", 0, 1);
        const auto& cards = json.at("card");
        // Checked before the loop, which indexes the list without bounds checks of its own.
        if (!cards.is_array() || cards.size() != kMaxCards)
            Damaged("card is not a list of four cards");
        for (int c = 0; c < kMaxCards; ++c)
            state.card[c] = CardFromJson(cards[c]);
        // Files written before the driver kept these lack them.
        if (json.contains("onthefly")) {
            const auto& timing = json.at("onthefly");
            state.onTheFly.granularity =
                Number<std::int32_t>(timing.at("granularity"), "onthefly", kLongMin, kLongMax);
            state.onTheFly.latency =
                Number<std::int32_t>(timing.at("latency"), "onthefly", kLongMin, kLongMax);
            state.onTheFly.count = Number<std::uint32_t>(timing.at("count"), "onthefly", 0, kWordMax);
        }
        // The key as a whole may be absent, but if it is there, each command word must be in it.
        if (json.contains("fail"))
            for (std::size_t i = 0; i < kConfigCommandWords.size(); ++i)
                state.failConfig[i] =
                    Number<int>(json.at("fail").at(std::string(kConfigCommandWords[i])), "fail", 0, 1);
        return state;
    } catch (const std::exception& e) {
        // Carries either the text given to Damaged or the JSON library's own, for example for a
        // missing key.
        error = e.what();
        return std::nullopt;
    }
}

} // namespace virtualcard
