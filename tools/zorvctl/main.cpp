// zorvctl: create a machine, drive a running program, control the virtual card, read the driver trace.
#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/win/machine.h"

#include "tools/zorvctl/commands.h"

namespace zorvctl {

// A false result means the message is already printed; callers just return a failing exit code.
bool HaveMachine(const char* verb) {
    std::filesystem::path root = win::MachineRoot();
    if (win::MachineExists(root))
        return true;
    std::cerr << "zorvctl " << verb << ": no machine at " << root.string()
              << " (create one with: zorvctl machine create)\n";
    return false;
}

// Subcommand callbacks return nothing, so they leave their result here for main to read after
// parsing. It stays 0 unless a callback sets it.
int& ExitCode() {
    static int code = 0;
    return code;
}

} // namespace zorvctl

int main(int argc, char** argv) {
    CLI::App app{"zorvctl: tools for a Zorv 7 machine (the folder chosen by ZORV_PREFIX, default ~/.zorv7)"};
    app.require_subcommand(1);
    zorvctl::AddMachineCommands(app);
    zorvctl::AddRegCommands(app);
    zorvctl::AddCardCommands(app);
    zorvctl::AddTraceCommands(app);
    zorvctl::AddAutomationCommands(app);
    // The macro returns from main itself on a parse error or a help request.
    CLI11_PARSE(app, argc, argv);
    return zorvctl::ExitCode();
}
