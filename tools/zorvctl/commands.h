// The verbs of zorvctl, one registration function per group, each in its own file.
#pragma once

#include <CLI/CLI.hpp>

namespace zorvctl {

void AddMachineCommands(CLI::App& app);

// True when this machine exists; otherwise says so for the verb ("card show") and how to make one.
bool HaveMachine(const char* verb);

// A verb's action sets the process exit code here (0 = success).
int& ExitCode();

// zorvctl reg export|import: the machine's registry as REGEDIT4 files.
void AddRegCommands(CLI::App& app);

// zorvctl card show|set|remove: the machine's virtual cards.
void AddCardCommands(CLI::App& app);

// zorvctl trace [--clear]: the driver trace.
void AddTraceCommands(CLI::App& app);

// zorvctl windows|click|key|screenshot|idle|raw ...: requests to a running program's automation socket.
void AddAutomationCommands(CLI::App& app);

} // namespace zorvctl
