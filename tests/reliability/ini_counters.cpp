// A private profile as a counter store: keys of [Counters] in WINDOWS\counters.ini, changed in one
// locked read-modify-replace (the store's transaction), between two sections that no update touches.
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "platform/win/profile_file.h"
#include "tests/reliability/store_adapters.h"

namespace zorvtest {

namespace {

using win::ini::Document;

// Fixed sections before and after the counters: a torn file loses or garbles one of them.
constexpr std::string_view kHead = "; counters of the reliability runs\r\n[Before]\r\nName=first section\r\n";
// Read wants the file to end in exactly these bytes, so a file cut short or with anything after
// them counts as changed.
constexpr std::string_view kTail = "[After]\r\nName=last section\r\nPath=C:\\WINDOWS\\SYSTEM\r\n";

std::string SlotKey(int slot) {
    return "Slot" + std::to_string(slot);
}

// The text must be used up to its last character: for "12x" from_chars stops at the x, short of
// the end, and the result is nothing, as for a missing key.
std::optional<std::uint32_t> NumberOf(const Document& document, std::string_view key) {
    std::optional<std::string> text = document.Value("Counters", key);
    std::uint32_t value = 0;
    if (!text ||
        std::from_chars(text->data(), text->data() + text->size(), value).ptr != text->data() + text->size())
        return std::nullopt;
    return value;
}

class IniCounters : public CounterStore {
public:
    std::filesystem::path File() const override {
        return win::DriveCDir(win::MachineRoot()) / "WINDOWS" / "counters.ini";
    }

    // Builds the whole text by hand and replaces the file with it, so that it begins with kHead
    // and ends with kTail byte for byte, as Read demands.
    void Prepare() override {
        std::string text(kHead);
        text += "[Counters]\r\n";
        for (int slot = 0; slot < kCounterSlots; ++slot)
            text += SlotKey(slot) + "=0\r\n";
        text += "Shared=0\r\n";
        text += kTail;
        std::filesystem::create_directories(File().parent_path());
        win::host::ReplaceFile(File(), text);
    }

    std::optional<std::string> Increment(int slot, std::uint32_t value) override {
        std::optional<std::string> failure;
        bool written = win::ini::Update(File(), [&](Document& document) {
            // Both counters are read and checked before either is set, so a refused update leaves
            // the document untouched. For a slot that holds 1, only the value 2 passes: a repeated
            // 1 expects 0, and 5 expects 4.
            std::optional<std::uint32_t> had = NumberOf(document, SlotKey(slot));
            std::optional<std::uint32_t> shared = NumberOf(document, "Shared");
            if (!had || !shared)
                failure = "a counter is missing";
            else if (*had != value - 1)
                failure = "the slot's previous update is lost: it holds " + std::to_string(*had);
            if (failure)
                return false;
            document.Set("Counters", SlotKey(slot), std::to_string(value));
            document.Set("Counters", "Shared", std::to_string(*shared + 1));
            return true;
        });
        // A refusal also returns false from the lambda but has already given its reason; only a
        // false without one is reported as a failed write.
        if (!written && !failure)
            failure = "the file could not be written";
        return failure;
    }

    Counters Read() const override {
        Counters found;
        std::ifstream in(File(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        // The raw bytes are compared before parsing, so a file cut in half is reported here for
        // its lost tail, with every counter still 0.
        if (!text.starts_with(kHead) || !text.ends_with(kTail)) {
            found.problem = "a fixed section changed";
            return found;
        }
        Document document = Document::Parse(text);
        std::optional<std::uint32_t> shared = NumberOf(document, "Shared");
        if (!shared)
            found.problem = "the shared counter is missing or garbled";
        found.shared = shared.value_or(0);
        // A slot that cannot be read counts as 0 and the loop goes on, so with several bad slots
        // the problem names the last.
        for (int slot = 0; slot < kCounterSlots; ++slot) {
            std::optional<std::uint32_t> value = NumberOf(document, SlotKey(slot));
            if (!value)
                found.problem = "slot " + std::to_string(slot) + " is missing or garbled";
            found.slot[slot] = value.value_or(0);
        }
        return found;
    }
};

} // namespace

std::unique_ptr<CounterStore> MakeIniCounters() {
    return std::make_unique<IniCounters>();
}

} // namespace zorvtest
