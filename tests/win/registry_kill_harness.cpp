/*
 * Forks a process that changes the registry without end, has it killed, and then parses the hive
 * file from disk to see what survived. A set of fixed keys is written once beforehand, and their
 * parsed form is the reference for each later check. The two lambdas handed to KillAtRandom share
 * the local counter: the check stores the value found on disk, and the next writer starts one
 * above it. A lower value in a later round therefore means that a stored write was lost.
 */
#include "tests/win/registry_kill_harness.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/win/machine.h"
#include "platform/win/regedit4.h"
#include "platform/win/registry.h"
#include "tests/support/random_kills.h"

namespace zorvtest {

using namespace win;

namespace {

HKEY CreateKey(HKEY parent, const std::string& path) {
    HKEY key{};
    RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void WriteFixedKeys() {
    RegistryTransaction transaction;
    for (int i = 0; i < 20; ++i) {
        HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Fixed\\Key" + std::to_string(i));
        std::string text = "value " + std::to_string(i);
        RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD(text.size() + 1));
        RegCloseKey(key);
    }
    RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, "Churn"));
    transaction.Commit();
}

[[noreturn]] void Writer(DWORD counter) {
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Churn");
    const std::vector<BYTE> blob(700, 0x5a);
    // Blob's size runs from 0 to 699 bytes and starts over: 699 gives 699 bytes, 700 gives none.
    // Odd counts make Temp, even ones delete it. A kill between the steps can break that pairing,
    // so a delete may find no Temp after a restart.
    for (;; ++counter) {
        RegSetValueExA(key, "Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&counter), sizeof counter);
        RegSetValueExA(key, "Blob", 0, REG_BINARY, blob.data(), counter % blob.size());
        if (counter % 2)
            RegCloseKey(CreateKey(key, "Temp"));
        else
            RegDeleteKeyA(key, "Temp");
    }
}

regedit4::Hive ReadHive() {
    std::ifstream in(RegistryDir(MachineRoot()) / "system.reg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return regedit4::ParseHive(text.str(), "HKEY_LOCAL_MACHINE");
}

DWORD CounterOf(const regedit4::Hive& hive) {
    const reg::Key* churn = hive.root.Find(reg::KeyPath{"Churn"});
    const reg::Value* counter = churn ? churn->FindValue("Counter") : nullptr;
    // A lost key or value reads as 0, which the check reports as a counter gone back once it has
    // been above 0.
    if (!counter || counter->data.size() != 4)
        return 0;
    // Lowest byte first: 2C 01 00 00 gives 300.
    return DWORD(counter->data[0] | counter->data[1] << 8 | counter->data[2] << 16 | counter->data[3] << 24);
}

} // namespace

KillReport KillWritersAtRandom(int kills, unsigned seed) {
    KillReport report;
    WriteFixedKeys();
    const regedit4::Hive start = ReadHive();
    // Points into start, which must outlive the check.
    const reg::Key* fixed = start.root.Find(reg::KeyPath{"Fixed"});
    if (start.problem || !fixed || fixed->subkeys.size() != 20) {
        report.failure = "the fixed keys were not written";
        return report;
    }
    DWORD counter = 0;
    auto startWriter = [&] {
        pid_t child = ::fork();
        if (child == 0)
            Writer(counter + 1);
        return child;
    };
    auto check = [&](int status) {
        regedit4::Hive hive = ReadHive();
        const reg::Key* fixedNow = hive.root.Find(reg::KeyPath{"Fixed"});
        DWORD now = CounterOf(hive);
        AfterKill found;
        if (!WIFSIGNALED(status))
            found.failure = "the writer ended by itself";
        else if (hive.problem)
            found.failure = "the hive does not read: line " + std::to_string(hive.problem->line) + ": " +
                            hive.problem->message;
        else if (!fixedNow || !(*fixedNow == *fixed))
            found.failure = "the fixed keys changed";
        else if (now < counter)
            found.failure = "the counter went back";
        else
            report.writes += now - counter;
        found.progressed = now > counter;
        // Going from 40 to 55 adds 15 writes, and the next writer begins at 56.
        counter = now;
        return found;
    };
    report.failure = KillAtRandom(kills, seed, startWriter, check);
    return report;
}

} // namespace zorvtest
