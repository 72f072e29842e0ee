// Registry calls on a machine's hive of a few hundred keys and values.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/win/registry.h"
#include "tests/support/temp_machine.h"

using namespace win;

namespace {

// A temporary machine whose HKEY_LOCAL_MACHINE holds 50 keys of 5 values.
class BenchMachine {
public:
    BenchMachine() {
        RegistryTransaction transaction;
        for (int i = 0; i < 50; ++i)
            CreateKey(i);
        transaction.Commit();
    }

    static void CreateKey(int i) {
        HKEY key{};
        std::string path = "Software\\Bench\\Key" + std::to_string(i);
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        for (DWORD v = 0; v < 5; ++v) {
            std::string name = "Value" + std::to_string(v);
            RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
        }
        RegCloseKey(key);
    }

    std::filesystem::path Hive() const { return machine_.root() / "registry" / "system.reg"; }

private:
    zorvtest::TempMachine machine_;
};

HKEY OpenBenchKey() {
    HKEY key{};
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Bench\\Key25", 0, KEY_READ, &key);
    return key;
}

DWORD QueryValue(HKEY key) {
    DWORD value = 0, size = sizeof value;
    RegQueryValueExA(key, "Value3", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return value;
}

} // namespace

// The hive is unchanged: each query costs a stat of the file, not a re-read.
static void BM_QueryValueUnchangedHive(benchmark::State& state) {
    BenchMachine machine;
    HKEY key = OpenBenchKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryValue(key));
    RegCloseKey(key);
}
BENCHMARK(BM_QueryValueUnchangedHive);

// Another process replaced the hive before each query: the query re-reads it.
static void BM_QueryValueReplacedHive(benchmark::State& state) {
    BenchMachine machine;
    HKEY key = OpenBenchKey();
    std::filesystem::path copy = machine.Hive();
    copy += ".copy";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(machine.Hive(), copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copy, machine.Hive());
        state.ResumeTiming();
        benchmark::DoNotOptimize(QueryValue(key));
    }
    RegCloseKey(key);
}
BENCHMARK(BM_QueryValueReplacedHive);

// One change: lock, write, two fsyncs and the rename.
static void BM_SetValue(benchmark::State& state) {
    BenchMachine machine;
    DWORD n = 0;
    for (auto _ : state) {
        ++n;
        RegSetValueExA(HKEY_CURRENT_USER, "Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n),
                       sizeof n);
    }
}
BENCHMARK(BM_SetValue)->Unit(benchmark::kMillisecond);

// What a machine setup does: 50 keys of 5 values in one transaction, written once.
static void BM_Create50KeysInTransaction(benchmark::State& state) {
    std::optional<zorvtest::TempMachine> machine;
    for (auto _ : state) {
        state.PauseTiming();
        machine.reset();
        machine.emplace();
        state.ResumeTiming();
        RegistryTransaction transaction;
        for (int i = 0; i < 50; ++i)
            BenchMachine::CreateKey(i);
        transaction.Commit();
    }
}
BENCHMARK(BM_Create50KeysInTransaction)->Unit(benchmark::kMillisecond);
