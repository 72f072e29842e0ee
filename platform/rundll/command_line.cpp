/*
 * Cuts the line at its first comma into file and entry, takes what follows the entry as
 * parameters, and gives a bare file name its directory.
 */
#include "platform/rundll/command_line.h"

#include "platform/win/paths.h"

namespace rundll {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view TrimLeft(std::string_view text) {
    std::size_t start = text.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Only a surrounding pair is removed; a lone quote stays as it is.
std::string_view Unquote(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

std::optional<Call> ParseCommandLine(std::string_view line) {
    line = TrimLeft(line);
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view file = Unquote(line.substr(0, comma));
    std::string_view rest = line.substr(comma + 1);
    std::size_t entryEnd = rest.find_first_of(kBlanks);
    std::string_view entry = rest.substr(0, entryEnd);
    // A blank straight after the comma leaves the entry empty, so "a.drv, Run" yields nothing.
    if (file.empty() || entry.empty())
        return std::nullopt;
    // Without a blank entryEnd is npos, which substr would reject by throwing. Blanks at the end
    // of the parameters are kept.
    std::string_view parameters =
        entryEnd == std::string_view::npos ? std::string_view() : TrimLeft(rest.substr(entryEnd));
    return Call{std::string(file), std::string(entry), std::string(parameters)};
}

std::string DriverPath(const std::string& file) {
    // A backslash, slash or colon marks a path, so "C:x.drv" is returned unchanged.
    if (file.find_first_of("\\/:") != std::string::npos)
        return file;
    return std::string(win::kSystemDirectory) + "\\" + file;
}

} // namespace rundll
