// The uninstaller's constant tables: what it removes and where. Registry keys are relative to the root
// named with each; files are plain names joined to their directory with a single "\".
#pragma once

#include <array>
#include <string_view>

namespace uninstaller {

// HKEY_LOCAL_MACHINE: the card in the device enumerator.
inline constexpr std::string_view PciDeviceKey = "ENUM\\PCI\\VEN_6B3D&DEV_2A71";
// HKEY_LOCAL_MACHINE: completed by the revision digit, "1" and "2".
inline constexpr std::string_view PciRevisionKeyPrefix = "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_0";
// Values of HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Run".
inline constexpr std::array<std::string_view, 2> RunValueNames = {"Zorv7Manager", "RunZorv7Manager"};
// HKEY_LOCAL_MACHINE.
inline constexpr std::string_view AsioDriverKey = "SOFTWARE\\ASIO\\ASIO Zorv 7";
// HKEY_CLASSES_ROOT.
inline constexpr std::string_view AsioClassKey = "CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}";
// HKEY_CURRENT_USER.
inline constexpr std::string_view AsioUserKey = "SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7";

// The system directory.
inline constexpr std::array<std::string_view, 4> CommonDriverFiles = {"Zorv7.VXD", "Zorv7cfg.dll",
                                                                      "Zorv7dlg.dll", "Zorv795.exe"};
inline constexpr std::array<std::string_view, 1> PrivateDriverFiles = {"zorv7.bit"};
// The Windows directory.
inline constexpr std::array<std::string_view, 1> WindowsDirFiles = {"Zorv7mix.ini"};

// Fixed texts used in place.
inline constexpr std::string_view DriverFileName = "Zorv7.DRV";
inline constexpr std::string_view DriverSectionWord = "Zorv7";
inline constexpr std::string_view RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view WaveEntriesKey = "System\\CurrentControlSet\\Control\\MediaResources\\Wave";
inline constexpr std::string_view SoftwareKeyValue = "SoftwareKey";
inline constexpr std::string_view AppletSection = "MMCPL";
inline constexpr std::string_view AppletKey = "Zorv7Applet";

} // namespace uninstaller
