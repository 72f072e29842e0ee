// What a program entry did on the test's machine (ZORV_PREFIX): run to its end, or, for the programs
// with a screen, driven as a person would (the manager to the tray, the uninstaller through its pass,
// every box answered) and then ended.
#pragma once

#include <string>
#include <vector>

namespace zorvtest {

struct ProgramOutcome {
    bool crashed = false;           // ended by a signal it did not get from the test
    std::vector<int> exitCodes;     // of each run (zorvctl runs several commands), -1 while still running
    std::string stderrText;         // everything it wrote on stderr
    std::vector<std::string> boxes; // "caption: text" of every box it opened
    bool Says(const std::string& part) const;
};

// The parameter line rundll.exe is run with: the driver's DriverConfig entry, whose blocks need not exist.
inline constexpr const char* kDriverConfigCall = "zorv7.DRV,DriverConfig getstates $00470000 #004F0000";

inline constexpr const char* kProgramEntries[] = {"zorvctl", "rundll", "zorv795", "zorv7ui"};

// Runs one of kProgramEntries: zorvctl with `card show`, `card set 1.rate=48000` and `reg export`;
// rundll with the driver's DriverConfig entry; zorv795 until it is in the tray or has ended; zorv7ui
// through its pass, saying yes to removing and no to restarting.
ProgramOutcome RunProgramEntry(const std::string& name);

} // namespace zorvtest
