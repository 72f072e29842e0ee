// rundll.exe's command line: "FILE,ENTRY PARAMETERS", as one Windows command-line text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rundll {

struct Call {
    std::string file;       // as given: a bare name or a DOS path
    std::string entry;      // the exported entry's name
    std::string parameters; // the rest of the line after the blanks that follow the entry
};

// Nothing when the line names no file and entry.
std::optional<Call> ParseCommandLine(std::string_view line);

// The DOS path of the driver file: a bare name stands for that file in the system directory.
std::string DriverPath(const std::string& file);

} // namespace rundll
