// zorvctl trace [--clear]: the virtual driver's trace of the calls it received.
#include <iostream>

#include "platform/win/machine.h"
#include "tools/zorvctl/commands.h"
#include "virtualcard/trace.h"

namespace zorvctl {

namespace {

int PrintOrClear(bool clear) {
    std::filesystem::path root = win::MachineRoot();
    // Tested before either action, so a missing machine gives exit code 1 for printing and for
    // clearing.
    if (!win::MachineExists(root)) {
        std::cerr << "zorvctl trace: no machine at " << root.string()
                  << " (create one with: zorvctl machine create)\n";
        return 1;
    }
    if (clear) {
        virtualcard::Trace(root).Clear();
        return 0;
    }
    std::cout << virtualcard::Trace(root).Text();
    return 0;
}

} // namespace

void AddTraceCommands(CLI::App& app) {
    CLI::App* trace = app.add_subcommand(
        "trace", "Print the driver trace (run/zorv7.trace.1, then run/zorv7.trace), one JSON call a line");
    // Static because the parser writes the flag and the callback reads it after this function has
    // returned. The lambda can use it without a capture for the same reason.
    static bool clear = false;
    trace->add_flag("--clear", clear, "Empty the trace instead");
    trace->callback([] { ExitCode() = PrintOrClear(clear); });
}

} // namespace zorvctl
