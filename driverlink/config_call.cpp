#include "driverlink/config_call.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "driverlink/shared_block.h"
#include "platform/win/clock.h"
#include "platform/win/process.h"
#include "platform/win/shell_execute.h"

namespace driverlink {

namespace {

constexpr win::INT kShowDefault = 10; // SW_SHOWDEFAULT
constexpr std::size_t kParameterBuffer = 256;
constexpr win::DWORD kStartedAbove = 32;

struct CommandWord {
    win::DWORD command;
    std::string_view word;
};

constexpr std::array<CommandWord, 5> kCommandWords{{
    {kGetStates, "getstates"},
    {kReconfigurable, "reconfigurable"},
    {kGetConfig, "getconfig"},
    {kSetConfig, "setconfig"},
    {kSetConfigOnTheFly, "setconfig_onthefly"},
}};

std::string_view WordOf(win::DWORD command) {
    for (const auto& entry : kCommandWords)
        if (entry.command == command)
            return entry.word;
    return {};
}

bool HasEnded(win::HANDLE process) {
    return win::WaitForSingleObject(process, 0) == win::WAIT_OBJECT_0;
}

bool FlagRaised(const win::DWORD* flag) {
    // Written by another process; acquire so that the data block is read after it.
    return std::atomic_ref<win::DWORD>(*const_cast<win::DWORD*>(flag)).load(std::memory_order_acquire) != 0;
}

// Both blocks of a call, data block first whatever way the call ends. A started entry that outlived the
// bound may still write them, so while its program runs they pass to it instead: freed now, they would
// go to the next allocation (a window's blocks) and the late entry would write into those.
struct CallBlocks {
    SharedBlock flag;
    SharedBlock data;
    win::HANDLE entry = nullptr;
    ~CallBlocks() {
        bool running = entry && !HasEnded(entry);
        for (SharedBlock* block : {&data, &flag}) {
            if (running && block->address)
                win::WOWGlobalFreeWhenEnded16(block->address, win::GetProcessId(entry));
            else
                FreeSharedBlock(*block, BlockAccess::Momentary);
        }
        if (entry)
            win::CloseHandle(entry);
    }
};

} // namespace

bool StartDriverConfig(std::string_view word, win::DWORD dataAddress, win::DWORD flagAddress,
                       win::HANDLE* process) {
    char parameters[kParameterBuffer];
    std::snprintf(parameters, sizeof parameters, "zorv7.DRV,DriverConfig %.*s $%08X #%08X", int(word.size()),
                  word.data(), unsigned(dataAddress), unsigned(flagAddress));
    win::SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = process ? win::SEE_MASK_NOCLOSEPROCESS : 0;
    info.lpFile = "rundll.exe";
    info.lpParameters = parameters;
    info.lpDirectory = "";
    info.nShow = kShowDefault;
    win::ShellExecuteExA(&info);
    if (process)
        *process = info.hProcess;
    return info.hInstApp.value > kStartedAbove;
}

bool WaitForDriverFlag(const win::DWORD* flag, win::HANDLE process, win::DWORD timeoutMs) {
    // Timed on the real clock: the entry runs in real time, and a wait that moved the manual clock would
    // fire the windows' timers in the middle of the command.
    std::uint64_t start = win::clock::RealNow();
    while (!FlagRaised(flag)) {
        // The millisecond's pause, cut short when the program ends (it may raise the flag just before).
        if (win::WaitForSingleObject(process, 1) != win::WAIT_TIMEOUT)
            return FlagRaised(flag);
        if (win::clock::RealNow() - start >= timeoutMs)
            return false;
    }
    return true;
}

win::DWORD CallDriverConfig(std::int32_t enabled, win::DWORD command, void* data, win::DWORD size) {
    if (enabled == 0)
        return 0;
    CallBlocks blocks;
    if (!AllocSharedBlock(kBlockZeroInit, 4, BlockAccess::Momentary, blocks.flag) ||
        !AllocSharedBlock(kBlockZeroInit, size, BlockAccess::Momentary, blocks.data))
        return 0;
    std::memcpy(blocks.data.flat, data, size);
    std::string_view word = WordOf(command);
    bool ok =
        !word.empty() && StartDriverConfig(word, blocks.data.address, blocks.flag.address, &blocks.entry);
    if (ok)
        ok = WaitForDriverFlag(static_cast<const win::DWORD*>(blocks.flag.flat), blocks.entry,
                               kDriverConfigTimeoutMs);
    std::memcpy(data, blocks.data.flat, size);
    if (ok) { // raising the flag is the entry's last touch of the blocks
        win::CloseHandle(blocks.entry);
        blocks.entry = nullptr;
    }
    return ok ? 1 : 0;
}

} // namespace driverlink
