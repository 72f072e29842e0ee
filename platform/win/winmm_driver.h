// The driver side of winmm: what a wave driver file offers once loaded, the messages winmm sends it,
// and how a machine's driver files are found and loaded.
//
// A driver file of a machine is a text file whose first line is kDriverFileTag followed by the driver's
// id ("ZORV7-DRIVER virtual-card"); the ids name drivers built into the process, which a program
// registers at start (RegisterBuiltInDriver). Loading one holds the file in use until the process ends,
// as a loaded driver does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"
#include "platform/win/winmm.h"

namespace win {

inline constexpr std::string_view kDriverFileTag = "ZORV7-DRIVER ";

inline constexpr UINT DRV_USER = 0x4000;

// Messages to a driver's wave-out entry (wodMessage) ...
inline constexpr UINT WODM_GETNUMDEVS = 3;
inline constexpr UINT WODM_GETDEVCAPS = 4;
inline constexpr UINT WODM_OPEN = 5;
inline constexpr UINT WODM_CLOSE = 6;
inline constexpr UINT WODM_GETVOLUME = 0x10;
inline constexpr UINT WODM_SETVOLUME = 0x11;
// ... and to its wave-in entry (widMessage).
inline constexpr UINT WIDM_GETNUMDEVS = 50;
inline constexpr UINT WIDM_GETDEVCAPS = 51;
inline constexpr UINT WIDM_OPEN = 52;
inline constexpr UINT WIDM_CLOSE = 53;

// Parameter 1 of an open. The driver stores its instance value through the user parameter of the open;
// winmm passes that value back as the user parameter of every later message on the handle.
struct WAVEOPENDESC {
    DWORD hWave; // the handle that winmm will return
    const WAVEFORMATEX* lpFormat;
    DWORD_PTR dwCallback;
    DWORD_PTR dwInstance;
    UINT uMappedDeviceID;
    DWORD_PTR dnDevNode;
};

// An exported entry as rundll.exe calls it: owner window, instance, parameter text, show command.
using RunDllEntry = std::function<void(HWND, HINSTANCE, LPCSTR, INT)>;

// A loaded driver file. The message entries may be called from any thread.
class DriverModule {
public:
    virtual ~DriverModule() = default;
    // Count (GETNUMDEVS), capabilities (GETDEVCAPS: param1 the record, param2 its size), open (OPEN:
    // user points to the instance value to set, param1 a WAVEOPENDESC, param2 the flags), close and
    // every other message on an open instance.
    virtual DWORD wodMessage(UINT device, UINT msg, DWORD_PTR user, DWORD_PTR param1, DWORD_PTR param2) = 0;
    virtual DWORD widMessage(UINT device, UINT msg, DWORD_PTR user, DWORD_PTR param1, DWORD_PTR param2) = 0;
    // The exported entry of that name (names are case-sensitive), or an empty function.
    virtual RunDllEntry Export(std::string_view name) = 0;
};

// Makes the driver for a machine, once per process and machine.
using DriverFactory = std::function<std::shared_ptr<DriverModule>(const std::filesystem::path& machineRoot)>;

// Builds the driver of id into this process: a driver file with that id loads as what create makes. A
// second registration of an id replaces the first.
void RegisterBuiltInDriver(std::string_view id, DriverFactory create);

// The driver id of a host file ("virtual-card"), or nothing when it is no driver file.
std::optional<std::string> DriverFileId(const std::filesystem::path& hostFile);

// Loads the machine file dosPath as a driver and holds it in use from now on. nullptr, with the last
// error set, when it is missing (ERROR_FILE_NOT_FOUND) or is no driver built into this process
// (ERROR_BAD_FORMAT).
std::shared_ptr<DriverModule> LoadDriverFile(std::string_view dosPath);

// The wave drivers of this process's machine: the files named by the keys "wave", "wave1" ... "wave9" of
// system.ini's [drivers] section (keys without regard to case, in this order, each file once) that exist
// in the system directory and load. Loaded once per machine and process, as at system start.
std::vector<std::shared_ptr<DriverModule>> MachineWaveDrivers();

// Tests: the drivers winmm uses instead of the machine's, until called with nothing.
void SetWaveDriversForTesting(std::optional<std::vector<std::shared_ptr<DriverModule>>> drivers);

} // namespace win
