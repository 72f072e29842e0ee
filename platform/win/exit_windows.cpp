/*
 * Appends each request to end the session to a log as one line of JSON, and reads that log back
 * into structs. Writer and reader are tied by the file name, the four keys and their value types,
 * so a change on one side makes the reader skip the other's lines.
 */
#include "platform/win/exit_windows.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/machine.h"

namespace win {

namespace {

constexpr const char* kLogName = "exitwindows.log";

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    // The result has 20 characters, as in 2024-01-31T12:00:00Z, and fits the buffer with its
    // terminator.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

BOOL ExitWindowsEx(UINT flags, DWORD) {
    nlohmann::json record = {
        {"flags", flags}, {"program", ProgramName()}, {"pid", ::getpid()}, {"time", UtcNow()}};
    // Indent -1 keeps the record on one line, and the replace handler substitutes invalid UTF-8 in
    // the program name, where the default would throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    auto log = EnsureRunDir() / kLogName;
    int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // One write in append mode: lines of processes that record at once do not interleave.
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

std::vector<ExitWindowsRequest> ReadExitWindowsRequests() {
    std::vector<ExitWindowsRequest> requests;
    // If the log cannot be opened, the loop does not run and the result is empty.
    std::ifstream in(RunDir(MachineRoot()) / kLogName);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        // The object test must come first, because indexing an array or a string by key throws. A
        // broken line parses to a discarded value and fails it too; a missing key is inserted as
        // null and fails its type test.
        if (!record.is_object() || !record["flags"].is_number_unsigned() || !record["program"].is_string() ||
            !record["pid"].is_number_integer() || !record["time"].is_string())
            continue;
        requests.push_back({record["flags"].get<UINT>(), record["program"].get<std::string>(),
                            record["pid"].get<long long>(), record["time"].get<std::string>()});
    }
    return requests;
}

} // namespace win
