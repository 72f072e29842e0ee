// From starting the manager to its icon in the tray, with four cards, headless: the driver's state
// exchange through rundll.exe, card discovery and the three forms.
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/desktop/automation/automation_client.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_machine.h"
#include "tools/zorvctl/machine_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

bool InTray(desktop::AutomationClient& client) {
    nlohmann::json answer = client.Request({{"cmd", "tray"}});
    return answer.value("ok", false) && !answer["tray"].empty();
}

// Polls the program's socket until it lists its tray icon; false when the program ended first.
bool WaitForTray(zorvtest::ChildProcess& manager) {
    for (;;) {
        try {
            auto client = desktop::AutomationClient::ForProgram("zorv795");
            while (!InTray(client))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            return true;
        } catch (const desktop::AutomationError&) {
            if (!manager.Running())
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
}

void StartToTray(benchmark::State& state) {
    zorvtest::TempMachine machine;
    if (std::string error = zorvctl::CreateMachine(machine.root(), {.cards = 4, .force = true});
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string program = std::string(ZORV_TEST_BIN_DIR) + "/zorv795";
    for (auto _ : state) {
        auto start = Clock::now();
        zorvtest::ChildProcess manager({program}, {"ZORV_HEADLESS=1"});
        manager.CloseInput();
        if (!WaitForTray(manager)) {
            state.SkipWithError("the manager ended before its icon was in the tray");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The end of the session ends it; the ending is not measured.
        desktop::AutomationClient::ForProgram("zorv795").Request(
            {{"cmd", "broadcast"}, {"message", "endsession"}, {"ending", true}});
        manager.Wait();
    }
}
BENCHMARK(StartToTray)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
