// A stand-in rundll.exe whose DriverConfig entry stalls: it takes the data block (688 bytes) and the flag
// block of its parameter line, writes "PID DATA FLAG" to run/late_entry.stalled, waits until
// run/late_entry.go exists (at most a minute), then fills the data block with 0xEE, raises the flag and
// ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/win/machine.h"
#include "platform/win/wow16.h"

namespace {

constexpr win::DWORD kDataBytes = 688;
constexpr int kGoPolls = 60000;

win::DWORD AddressAfter(const std::string& line, char prefix) {
    std::size_t at = line.find(prefix);
    return at == std::string::npos ? 0 : win::DWORD(std::strtoul(line.c_str() + at + 1, nullptr, 16));
}

} // namespace

int main(int argc, char** argv) {
    std::string line = argc > 1 ? argv[1] : "";
    win::DWORD dataAddress = AddressAfter(line, '$'), flagAddress = AddressAfter(line, '#');
    auto* data = static_cast<unsigned char*>(win::WOWGetVDMPointer(dataAddress, kDataBytes, win::TRUE));
    auto* flag = static_cast<win::DWORD*>(win::WOWGetVDMPointer(flagAddress, 4, win::TRUE));
    if (!data || !flag)
        return 1;
    std::filesystem::path run = win::RunDir(win::MachineRoot());
    std::ofstream(run / "late_entry.stalled")
        << ::getpid() << ' ' << dataAddress << ' ' << flagAddress << '\n';
    int polls = 0;
    while (!std::filesystem::exists(run / "late_entry.go") && ++polls < kGoPolls)
        ::usleep(1000);
    std::memset(data, 0xEE, kDataBytes);
    *flag = 1;
    return 0;
}
