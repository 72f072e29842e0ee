// The registry as a counter store: values of HKEY_LOCAL_MACHINE\Counters, changed in a registry
// transaction, beside twenty fixed keys. Each update also rewrites a value of changing size and makes or
// deletes a subkey, so that kills land in hives of every shape.
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/regedit4.h"
#include "platform/win/registry.h"
#include "tests/reliability/store_adapters.h"

namespace zorvtest {

namespace {

using namespace win;

// Read wants exactly this many subkeys under Fixed, so an extra key is a problem just as a lost
// one is.
constexpr int kFixedKeys = 20;
// The blob's size is the value modulo this, from 0 to 699 bytes.
constexpr DWORD kMaxBlob = 700;

std::string SlotName(int slot) {
    return "Slot" + std::to_string(slot);
}

// Opens the key if it already exists. The caller owns the handle and has to close it.
HKEY CreateKey(HKEY parent, const std::string& path) {
    HKEY key{};
    RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

LONG SetDword(HKEY key, const std::string& name, DWORD value) {
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value);
}

// The size passed in is 4, so a longer value does not fit, the query fails and the result is
// nothing. The value's type is not asked for.
std::optional<DWORD> QueryDword(HKEY key, const std::string& name) {
    DWORD value = 0, size = sizeof value;
    if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<DWORD> DwordOf(const reg::Key& key, const std::string& name) {
    const reg::Value* value = key.FindValue(name);
    if (!value || value->type != REG_DWORD || value->data.size() != 4)
        return std::nullopt;
    const auto& d = value->data;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300. The top byte is widened
    // to DWORD before the shift, because 0x80 or more shifted by 24 would not fit a signed int.
    return DWORD(d[0] | d[1] << 8 | d[2] << 16 | DWORD(d[3]) << 24);
}

class RegistryCounters : public CounterStore {
public:
    std::filesystem::path File() const override { return RegistryDir(MachineRoot()) / "system.reg"; }

    void Prepare() override {
        // One transaction spans the fixed keys and the counters, so they are committed together at
        // the end.
        RegistryTransaction transaction;
        for (int i = 0; i < kFixedKeys; ++i) {
            HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Fixed\\Key" + std::to_string(i));
            std::string text = "value " + std::to_string(i);
            // The length includes the closing null, which Read expects to find in the stored
            // bytes.
            RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           DWORD(text.size() + 1));
            RegCloseKey(key);
        }
        HKEY counters = CreateKey(HKEY_LOCAL_MACHINE, "Counters");
        for (int slot = 0; slot < kCounterSlots; ++slot)
            SetDword(counters, SlotName(slot), 0);
        SetDword(counters, "Shared", 0);
        RegCloseKey(counters);
        transaction.Commit();
    }

    std::optional<std::string> Increment(int slot, std::uint32_t value) override {
        if (!counters_)
            counters_ = CreateKey(HKEY_LOCAL_MACHINE, "Counters");
        // Only this writer sets its slot, so it can be read before the hive is locked.
        DWORD had = QueryDword(counters_, SlotName(slot)).value_or(~0u);
        // A missing slot reads as 4294967295, which equals value - 1 only for the value 0, so
        // updates counted from 1 are refused.
        if (had != value - 1)
            return "the slot's previous update is lost: it holds " + std::to_string(had);
        // Each return between here and Commit leaves the transaction uncommitted, so the order is
        // to change everything first and commit last.
        RegistryTransaction transaction;
        // The first change locks the hive and reads it afresh, so what is read after it is current.
        if (SetDword(counters_, SlotName(slot), value) != ERROR_SUCCESS)
            return "the slot could not be set";
        // Must stay after the first change: read earlier, it could be 7 while another writer
        // commits 8, and writing 8 again would lose that update.
        std::optional<DWORD> shared = QueryDword(counters_, "Shared");
        if (!shared)
            return "the shared counter is missing";
        // Size and content both follow the value: 701 gives one byte 0xBD, and 700 gives an empty
        // blob.
        const std::vector<BYTE> blob(value % kMaxBlob, BYTE(value));
        if (SetDword(counters_, "Shared", *shared + 1) != ERROR_SUCCESS ||
            RegSetValueExA(counters_, "Blob", 0, REG_BINARY, blob.data(), DWORD(blob.size())) !=
                ERROR_SUCCESS)
            return "a value could not be set";
        // Odd values make the subkey and even ones delete it. All slots share it, so another
        // writer may already have made or deleted it; neither result is checked.
        if (value % 2)
            RegCloseKey(CreateKey(counters_, "Temp"));
        else
            RegDeleteKeyA(counters_, "Temp");
        if (LONG result = transaction.Commit(); result != ERROR_SUCCESS)
            return "the transaction did not commit: " + std::to_string(result);
        return std::nullopt;
    }

    // Parses the hive's text instead of asking the registry API. Problems that make the rest
    // meaningless return at once, with the counters not yet read still 0; a changed fixed key or a
    // missing slot is noted and reading goes on, so the last one found is reported.
    Counters Read() const override {
        Counters found;
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        regedit4::Hive hive = regedit4::ParseHive(text.str(), "HKEY_LOCAL_MACHINE");
        if (hive.problem) {
            found.problem = "line " + std::to_string(hive.problem->line) + ": " + hive.problem->message;
            return found;
        }
        const reg::Key* fixed = hive.root.Find(reg::KeyPath{"Fixed"});
        // The count catches extra keys, which the loop below would miss as it looks only for the
        // names it knows.
        if (!fixed || fixed->subkeys.size() != kFixedKeys) {
            found.problem = "the fixed keys changed";
            return found;
        }
        for (int i = 0; i < kFixedKeys; ++i) {
            const reg::Key* key = fixed->Find(reg::KeyPath{"Key" + std::to_string(i)});
            const reg::Value* v = key ? key->FindValue("v") : nullptr;
            std::string text = "value " + std::to_string(i);
            // Compared with the closing null that Prepare stored, so "value 3" must be eight bytes
            // long.
            if (!v || std::string(v->data.begin(), v->data.end()) != text + '\0')
                found.problem = "the fixed key " + std::to_string(i) + " changed";
        }
        const reg::Key* counters = hive.root.Find(reg::KeyPath{"Counters"});
        std::optional<DWORD> shared = counters ? DwordOf(*counters, "Shared") : std::nullopt;
        // A shared counter can be found only if the Counters key was, so passing this check also
        // makes it valid to dereference counters in the loop below.
        if (!shared) {
            found.problem = "the shared counter is missing";
            return found;
        }
        found.shared = *shared;
        for (int slot = 0; slot < kCounterSlots; ++slot) {
            std::optional<DWORD> value = DwordOf(*counters, SlotName(slot));
            if (!value)
                found.problem = "slot " + std::to_string(slot) + " is missing";
            found.slot[slot] = value.value_or(0);
        }
        return found;
    }

private:
    // Opened by the first Increment and reused by later ones; Prepare works with a handle of its
    // own, and Read needs none.
    HKEY counters_{};
};

} // namespace

std::unique_ptr<CounterStore> MakeRegistryCounters() {
    return std::make_unique<RegistryCounters>();
}

} // namespace zorvtest
