// libFuzzer target for rundll.exe's command line: any text splits without harm, and what it names is
// sound: a file and an entry, the entry without blanks, the parameters without leading blanks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rundll/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    auto call = rundll::ParseCommandLine(line);
    if (!call)
        return 0;
    bool sound = !call->file.empty() && !call->entry.empty() &&
                 call->entry.find_first_of(" \t") == std::string::npos &&
                 (call->parameters.empty() || (call->parameters[0] != ' ' && call->parameters[0] != '\t')) &&
                 line.find(call->entry) != std::string_view::npos;
    if (!sound || rundll::DriverPath(call->file).empty())
        std::abort();
    return 0;
}
