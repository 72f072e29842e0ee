// The private messages on a control handle: answered for the handle's device from the machine's state.
#include <stdexcept>

#include "platform/win/clock.h"
#include "virtualcard/signal.h"
#include "virtualcard/wave_driver_impl.h"

namespace virtualcard {

namespace {

using namespace win;

// Where DWORD_PTR is 64 bits wide, a value above this mask can't fit a DWORD, so Answer turns it
// down rather than cut it.
constexpr DWORD_PTR kWordMask = 0xFFFFFFFF;
constexpr DWORD kSourceByte = 0x000000FF;

// Being a template, it gives a read-only word for a const card and a writable one inside a store
// update. The single auto& return means the words must all share one type. Volume, mute and
// routing are kept per device; format, devnode and rate are one per card, so device is ignored for
// them.
template <class Card> auto& FieldOf(Card& card, Device device, Field field) {
    switch (field) {
    case Field::Volume:
        return card.volume[int(device)];
    case Field::Mute:
        return card.mute[int(device)];
    case Field::Routing:
        return card.routing[int(device)];
    case Field::Format:
        return card.format;
    case Field::DevNode:
        return card.devnode;
    case Field::Rate:
        return card.rate;
    case Field::None:
        break;
    }
    throw std::logic_error("a message without a field has no word");
}

// A device refusing only new sources still takes its current one again, as a window falling back
// to it sends it.
bool RefusesSource(std::uint8_t refuse, DWORD requested, DWORD current) {
    // Only the low byte names the source: with 0x0102 current, a request for 0x0302 passes
    // kRefuseNewSource, while 0x0103 is refused.
    return refuse == kRefuseEverySource ||
           (refuse == kRefuseNewSource && (requested & kSourceByte) != (current & kSourceByte));
}

} // namespace

// Metering counts per device, not per handle: one metering handle with the same direction, card
// and analog flag lets the others read peaks, even after they stop their own.
bool WaveDriver::DeviceMetering(const Instance& instance) const {
    if (instance.metering) // the usual case: the handle that asks started the meters itself
        return true;
    for (const auto& [id, other] : instances_)
        if (other.metering && other.input == instance.input && other.card == instance.card &&
            other.analog == instance.analog)
            return true;
    return false;
}

DWORD WaveDriver::Failure(const CardsState& state, const Instance& instance, UINT msg) {
    // The card must be checked before it is used as an index; Answer reports a card that is gone.
    if (instance.card >= state.cards)
        return MMSYSERR_NOERROR;
    const auto& fail = state.card[instance.card].fail;
    auto found = fail.find(msg);
    return found == fail.end() ? MMSYSERR_NOERROR : found->second;
}

DWORD WaveDriver::PrivateMessage(Instance& instance, UINT msg, DWORD_PTR p1, DWORD_PTR p2) {
    const CatalogueEntry* entry = FindMessage(instance.input, msg);
    DWORD result = MMSYSERR_NOTSUPPORTED;
    std::span<const std::uint8_t> block;
    const CardsState& state = hardware_.store.Current();
    // A failure set for the message wins over the catalogue, so it is returned even for a message
    // the device doesn't support, and Answer never runs.
    if (DWORD failure = Failure(state, instance, msg))
        result = failure;
    else if (entry && (entry->devices & DeviceBit(instance.device())))
        result = Answer(*entry, state, instance, p1, block);
    TraceLine line;
    line.Str("op", "msg").Str("dir", instance.input ? "in" : "out").Int("handle", instance.handle);
    AddDeviceFields(line, instance.card, instance.analog).Hex("msg", msg, 4);
    if (entry)
        line.Str("name", entry->name);
    // The trace keeps the low 32 bits only: 0x123456789 is logged as 0x23456789.
    line.Hex("p1", DWORD(p1)).Hex("p2", DWORD(p2)).Int("result", result);
    // The block stays empty unless Answer succeeds, so a failed call logs no bytes.
    if (!block.empty())
        line.Bytes("block", block);
    hardware_.trace.Append(line);
    return result;
}

DWORD WaveDriver::Answer(const CatalogueEntry& entry, const CardsState& state, Instance& instance,
                         DWORD_PTR p1, std::span<const std::uint8_t>& block) {
    if (instance.card >= state.cards)
        return MMSYSERR_NODRIVER; // the card is gone
    const CardState& card = state.card[instance.card];
    Device device = instance.device();
    std::uint8_t* bytes = nullptr;
    // A nonzero block size means p1 points to the caller's memory; otherwise p1 is itself the
    // value.
    if (DWORD size = BlockSize(entry.op)) {
        bytes = BlockBytes(p1, size);
        if (!bytes)
            return MMSYSERR_INVALPARAM;
    } else if (p1 > kWordMask) {
        return MMSYSERR_INVALPARAM;
    }
    // A register keeps its value when a process is killed (the file is replaced whole) but, like the
    // card's own, not through a power loss: a fader move waits for no disk flush.
    auto change = [&](auto apply) {
        return hardware_.store.Update(
            [&](CardsState& s) {
                apply(s.card[instance.card]);
                return true;
            },
            win::host::Sync::AtomicOnly);
    };
    switch (entry.op) {
    case Op::GetWord:
        PutWord(bytes, FieldOf(card, device, entry.field));
        break;
    case Op::GetPeak: {
        // With no handle metering the device, the answer is a successful pair of zeros, not an
        // error.
        auto [left, right] = DeviceMetering(instance)
                                 ? PeakPair(card.signal[int(device)], instance.card, device, clock::Now())
                                 : std::pair<std::uint16_t, std::uint16_t>{0, 0};
        PutWord(bytes, left);
        PutWord(bytes + 4, right);
        break;
    }
    case Op::SetWord:
        if (!change([&](CardState& c) { FieldOf(c, device, entry.field) = DWORD(p1); }))
            return MMSYSERR_ERROR;
        break;
    case Op::SetPlaybackRouting:
        // Checked before the store is touched, so a refused request leaves the routing as it was.
        if (RefusesSource(card.refuseRouting[int(device)], DWORD(p1), card.routing[int(device)]))
            return MMSYSERR_ALLOCATED;
        if (!change([&](CardState& c) {
                DWORD& routing = c.routing[int(device)];
                // The use count bits come from the stored word and the rest from p1, so a caller
                // can't alter the count.
                routing = (routing & kUseCountMask) | (DWORD(p1) & ~kUseCountMask);
            }))
            return MMSYSERR_ERROR;
        break;
    case Op::StartMeter:
    case Op::StopMeter:
        // This is a flag on the handle, not a count, and is not stored with the card: one stop
        // undoes several starts.
        instance.metering = entry.op == Op::StartMeter;
        break;
    }
    if (bytes)
        block = {bytes, BlockSize(entry.op)};
    return MMSYSERR_NOERROR;
}

} // namespace virtualcard
