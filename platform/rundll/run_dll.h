// rundll.exe: runs an exported entry of a driver file, "rundll.exe FILE,ENTRY PARAMETERS". The
// program's entry builds its drivers into the process first (win::RegisterBuiltInDriver).
#pragma once

namespace rundll {

// The program: 0 once the entry has run, 1 when nothing could be run.
int Run(int argc, char** argv);

} // namespace rundll
