#include "platform/win/wow16_owner.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace win::wow16 {

namespace {

struct StatLine {
    char state = '?';
    std::uint64_t startTime = 0;
};

std::optional<StatLine> ReadStat(std::uint32_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // The command name is in parentheses and may hold anything, so fields are counted after the last ")".
    std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    StatLine stat;
    std::string skip;
    fields >> stat.state;
    for (int field = 4; field < 22; ++field) // up to the start time, field 22
        fields >> skip;
    if (!(fields >> stat.startTime))
        return std::nullopt;
    return stat;
}

} // namespace

ProcessStamp ThisProcess() {
    thread_local ProcessStamp cached; // per pid: a forked child is a new owner
    auto pid = static_cast<std::uint32_t>(::getpid());
    if (cached.pid != pid)
        cached = StampOf(pid);
    return cached;
}

ProcessStamp StampOf(std::uint32_t pid) {
    auto stat = ReadStat(pid);
    return {pid, stat ? stat->startTime : 0};
}

bool IsRunning(const ProcessStamp& process) {
    if (process.pid == 0)
        return false;
    auto stat = ReadStat(process.pid);
    if (!stat) // without /proc, ask the kernel whether the pid exists at all
        return ::kill(pid_t(process.pid), 0) == 0 || errno == EPERM;
    if (stat->state == 'Z' || stat->state == 'X')
        return false;
    return process.startTime == 0 || stat->startTime == process.startTime;
}

} // namespace win::wow16
