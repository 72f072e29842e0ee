/*
 * Scans the system's wave-in and wave-out devices for the cards' products, sorts their ids into
 * the slot tables and then asks the driver for the device node of each card. FindDevices does the
 * scan for both directions, taking the card from CardIndexFromName and the place in the table from
 * SlotOf. The slot tables have to be complete before the second half, since OpenControlRange looks
 * up its devices there. The answers come back through one shared block that serves all cards in
 * turn.
 */
#include "driverlink/discovery.h"

#include <algorithm>
#include <cstring>

#include "driverlink/messages.h"
#include "driverlink/shared_block.h"

namespace driverlink {

std::array<std::int32_t, kMaxCards> CardDevNodes{};
std::int32_t CardCount = 0;
bool DriverPresent = false;
std::int32_t InputDeviceCount = 0;
std::int32_t OutputDeviceCount = 0;

// The text has no terminating zero, and "VIII" fills all 4 characters, so it must be read through
// View with its length.
const std::array<Numeral, 10> Numerals{{{1, {'I'}},
                                        {2, {'I', 'I'}},
                                        {3, {'I', 'I', 'I'}},
                                        {2, {'I', 'V'}},
                                        {1, {'V'}},
                                        {2, {'V', 'I'}},
                                        {3, {'V', 'I', 'I'}},
                                        {4, {'V', 'I', 'I', 'I'}},
                                        {2, {'I', 'X'}},
                                        {1, {'X'}}}};

namespace {

// Only "I" to "IV" are compared, which keeps the card index below kMaxCards; a last word such as
// "V" gives card 0.
constexpr int kCardNumerals = 4;
constexpr std::size_t kWordChars = 3;

// The slot of a device of the card, by product id: the analog or digital one of that direction; -1
// for other products.
int SlotOf(win::WORD product, win::WORD analogProduct, win::WORD digitalProduct, int card) {
    // Card 3 has analog slot 6 and digital slot 7, the last of kSlots.
    if (product == analogProduct)
        return 2 * card;
    if (product == digitalProduct)
        return 2 * card + 1;
    return -1;
}

template <class Caps>
void FindDevices(win::UINT count, win::MMRESULT (*getCaps)(win::UINT_PTR, Caps*, win::UINT),
                 win::WORD analogProduct, win::WORD digitalProduct, std::array<std::int32_t, kSlots>& slots,
                 std::int32_t& matching) {
    for (win::UINT id = 0; id < count; ++id) {
        // Zeroed for each device, so that a query that fills nothing in leaves maker 0 and the
        // device is passed over.
        Caps caps{};
        getCaps(id, &caps, sizeof caps);
        if (caps.wMid != kCardManufacturer)
            continue;
        // strnlen stops at the end of the field even if the name has no terminating zero.
        std::string_view name(caps.szPname, strnlen(caps.szPname, sizeof caps.szPname));
        int slot = SlotOf(caps.wPid, analogProduct, digitalProduct, CardIndexFromName(name));
        if (slot < 0)
            continue;
        // Two devices with the same product and numeral share a slot: the later id replaces the
        // earlier, yet both are counted.
        slots[slot] = std::int32_t(id);
        ++matching;
    }
}

// A block for the discovery run, released however the run ends.
struct DiscoveryBlock {
    // FreeSharedBlock leaves an empty block alone, so this also holds when the allocation failed.
    SharedBlock block;
    ~DiscoveryBlock() { FreeSharedBlock(block, BlockAccess::Fixed); }
};

} // namespace

// Cuts back over trailing blanks, then over the last word to the blank before it. For "Out II" l
// goes from 6 to 4, the word is "II" and the result is 1.
int CardIndexFromName(std::string_view name) {
    std::size_t l = name.size();
    while (l > 1 && name[l - 1] == ' ')
        --l;
    while (l > 1 && name[l - 1] != ' ')
        --l;
    std::string_view word = name.substr(std::min(l, name.size()), kWordChars);
    for (int i = 0; i < kCardNumerals; ++i)
        if (word == Numerals[i].View())
            return i;
    return 0;
}

void DiscoverCards() {
    // The tables must hold -1 rather than 0 where nothing is found, because 0 is a valid device
    // id.
    InputSlots.fill(-1);
    OutputSlots.fill(-1);
    CardDevNodes.fill(-1);
    DriverPresent = true;
    InputDeviceCount = 0;
    OutputDeviceCount = 0;
    FindDevices(win::waveInGetNumDevs(), &win::waveInGetDevCapsA, kAnalogInProduct, kDigitalInProduct,
                InputSlots, InputDeviceCount);
    FindDevices(win::waveOutGetNumDevs(), &win::waveOutGetDevCapsA, kAnalogOutProduct, kDigitalOutProduct,
                OutputSlots, OutputDeviceCount);
    // More matching devices than four cards have can only be duplicates; the tables hold four cards.
    CardCount = std::min((InputDeviceCount + OutputDeviceCount) / 4, kMaxCards);
    if (CardCount == 0) {
        DriverPresent = false;
        return;
    }
    // Allocated once before the loop; its destructor frees it even when the silent abort leaves
    // the loop.
    DiscoveryBlock devNode;
    // Without the block the cards still count as present; only their device nodes stay at -1.
    if (!AllocSharedBlock(kBlockZeroInit, 4, BlockAccess::Fixed, devNode.block))
        return;
    for (int card = 0; card < CardCount; ++card) {
        ControlHandle handle = 0;
        // Kind 0, output, channel 0 of a single card is its analog output, slot 2 × card: exactly
        // one open, matching the one-entry span.
        OpenControlRange(nullptr, 0, true, 0, 0, card, card, std::span(&handle, 1));
        win::waveOutMessage(win::HWAVEOUT{handle}, WODM_GETDEVNODE, devNode.block.address, 0);
        // The driver wrote through the 16:16 address; Word reads the same memory through the flat
        // pointer.
        CardDevNodes[card] = std::int32_t(devNode.block.Word());
        CloseControls(true, 1, std::span(&handle, 1));
    }
}

} // namespace driverlink
