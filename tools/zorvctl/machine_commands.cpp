// zorvctl machine create: a machine with the driver installed (or --bare without it).
#include <iostream>

#include "platform/win/machine.h"
#include "tools/zorvctl/commands.h"
#include "tools/zorvctl/machine_setup.h"

namespace zorvctl {

void AddMachineCommands(CLI::App& app) {
    auto* machine = app.add_subcommand("machine", "Make a machine (the folder chosen by ZORV_PREFIX)");
    machine->require_subcommand(1);
    auto* create = machine->add_subcommand("create", "Create a machine as the driver's setup leaves it");
    // Static because the options and the callback refer to it after this function has returned.
    static MachineOptions options;
    // Refuses other numbers at parsing; CreateMachine checks the range again for its other
    // callers.
    create->add_option("--cards", options.cards, "Number of virtual cards, 0 to 4")->check(CLI::Range(0, 4));
    create->add_flag("--bare", options.bare, "A machine without any trace of the driver");
    create->add_flag("--force", options.force, "Replace an existing machine");
    create->callback([] {
        auto root = win::MachineRoot();
        // An empty string means success; any other text is the reason and sets exit code 1.
        std::string error = CreateMachine(root, options);
        if (!error.empty()) {
            std::cerr << "zorvctl machine create: " << error << "\n";
            ExitCode() = 1;
            return;
        }
        // Both conditionals must test the same flag to form one sentence: "Created a bare machine
        // at ..." or, with two cards, "Created a machine with the Zorv 7 driver and 2 card(s) at
        // ...".
        std::cout << "Created a " << (options.bare ? "bare machine" : "machine with the Zorv 7 driver and ")
                  << (options.bare ? "" : std::to_string(options.cards) + " card(s)") << " at "
                  << root.string() << "\n";
    });
}

} // namespace zorvctl
