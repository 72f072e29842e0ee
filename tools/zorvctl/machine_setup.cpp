/*
 * Builds a machine on disk: a drive C: with Windows' files, a registry, and the state of the
 * virtual cards. CreateMachine runs the steps in a fixed order: it checks the options, clears an
 * old machine if told to, makes directories and files, writes the registry inside a transaction,
 * and creates the card state last. The later steps rely on the directories made by the first.
 * Errors travel as strings, where an empty one means success, and the first failure ends the work.
 * A bare machine goes through the same steps without the driver's files, keys and card state.
 */
#include "tools/zorvctl/machine_setup.h"

#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/process_start.h"
#include "platform/win/registry.h"
#include "virtualcard/installation.h"

namespace zorvctl {

namespace fs = std::filesystem;
using namespace win;

// Has the type of the registry calls' results, so that each check compares like with like.
constexpr LONG kSuccess = LONG(ERROR_SUCCESS);

namespace {

// One registry value. The views do not own their text, so they must point to something lasting, as
// the string literals in the tables below do. With isDword set, text is ignored: {"Buffer Size",
// "", true, 512} writes the number 512.
struct Value {
    std::string_view name;
    std::string_view text; // REG_SZ unless dword is set
    bool isDword = false;
    DWORD dword = 0;
};

// One key with its values. RegCreateKeyExA makes missing parents along the path, so a table need
// not list a parent before its child.
struct KeyEntry {
    HKEY root;
    std::string_view path;
    std::vector<Value> values;
};

// What any Windows machine here has, driver or not.
const std::vector<KeyEntry>& BaseKeys() {
    // Built at the first call and then shared by reference. Media\0000 belongs to the sound card
    // here, and the wave entry's SoftwareKey names it; the driver's entries use 0001 and 0002, so
    // the two tables do not collide.
    static const std::vector<KeyEntry> keys = {
        {HKEY_LOCAL_MACHINE,
         "ENUM\\PCI\\VEN_8086&DEV_7110\\BUS_00&DEV_07&FUNC_00",
         {{"DeviceDesc", "PCI to ISA bridge"}, {"Class", "System"}, {"Mfg", "Intel"}}},
        {HKEY_LOCAL_MACHINE,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
         {{"SystemTray", "SysTray.Exe"}, {"ScanRegistry", "C:\\WINDOWS\\scanregw.exe /autorun"}}},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\ASIO\\ASIO Generic Driver", {{"Description", "ASIO Generic Driver"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\sb16.drv<0000>",
         {{"Driver", "sb16.drv"},
          {"Description", "Sound Blaster 16 Wave Out"},
          {"SoftwareKey", "System\\CurrentControlSet\\Services\\Class\\Media\\0000"},
          {"Active", "1"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Services\\Class\\Media\\0000",
         {{"DriverDesc", "Sound Blaster 16"}, {"ProviderName", "Creative"}}},
        {HKEY_CURRENT_USER, "Control Panel\\Desktop", {{"Wallpaper", "(None)"}}},
    };
    return keys;
}

// What the driver's setup adds.
const std::vector<KeyEntry>& DriverKeys() {
    // The entries refer to one another and must be changed together: MEDIA\0001 under ENUM, the
    // SoftwareKey of the wave entry and the key Class\Media\0001 belong together, likewise 0002,
    // and the CLSID under ASIO must match both CLSID keys. The Run key is also in BaseKeys;
    // creating it again opens it, so these values join the ones already there. The table is the
    // same for any number of cards.
    static const std::vector<KeyEntry> keys = {
        {HKEY_LOCAL_MACHINE,
         "ENUM\\PCI\\VEN_6B3D&DEV_2A71\\BUS_00&DEV_0B&FUNC_00",
         {{"DeviceDesc", "Zorv 7 PCI Audio"},
          {"Class", "MEDIA"},
          {"Driver", "MEDIA\\0001"},
          {"Mfg", "Kestal"},
          {"HardwareID", "PCI\\VEN_6B3D&DEV_2A71"}}},
        {HKEY_LOCAL_MACHINE,
         "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_01\\BUS_00&DEV_0B&FUNC_00",
         {{"DeviceDesc", "Zorv 7 PCI Audio"}, {"Driver", "MEDIA\\0001"}, {"ConfigFlags", "", true, 0}}},
        {HKEY_LOCAL_MACHINE,
         "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_02\\BUS_00&DEV_0C&FUNC_00",
         {{"DeviceDesc", "Zorv 7 PCI Audio"}, {"Driver", "MEDIA\\0002"}, {"ConfigFlags", "", true, 0}}},
        {HKEY_LOCAL_MACHINE,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
         {{"Zorv7Manager", "C:\\WINDOWS\\SYSTEM\\Zorv795.exe"},
          {"RunZorv7Manager", "C:\\WINDOWS\\SYSTEM\\Zorv795.exe"}}},
        {HKEY_LOCAL_MACHINE,
         "SOFTWARE\\ASIO\\ASIO Zorv 7",
         {{"CLSID", "{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}"}, {"Description", "ASIO Zorv 7"}}},
        {HKEY_CLASSES_ROOT, "CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}", {{"", "ASIO Zorv 7"}}},
        {HKEY_CLASSES_ROOT,
         "CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}\\InprocServer32",
         {{"", "C:\\WINDOWS\\SYSTEM\\Zorv7asio.dll"}, {"ThreadingModel", "Apartment"}}},
        {HKEY_CURRENT_USER,
         "SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7",
         {{"Buffer Size", "", true, 512}, {"Clock Source", "", true, 0}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\zorv7.drv<0000>",
         {{"Driver", "zorv7.drv"},
          {"Description", "Zorv 7 Wave"},
          {"SoftwareKey", "System\\CurrentControlSet\\Services\\Class\\Media\\0001"},
          {"Active", "1"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\ZORV7.DRV<0001>",
         {{"Driver", "ZORV7.DRV"},
          {"Description", "Zorv 7 Wave II"},
          {"SoftwareKey", "System\\CurrentControlSet\\Services\\Class\\Media\\0002"},
          {"Active", "1"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Services\\Class\\Media\\0001",
         {{"DriverDesc", "Zorv 7"}, {"ProviderName", "Kestal"}, {"DevLoader", "mmdevldr.vxd"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Services\\Class\\Media\\0001\\Drivers\\wave\\zorv7.drv",
         {{"Driver", "zorv7.drv"}, {"Description", "Zorv 7 Wave"}}},
        {HKEY_LOCAL_MACHINE,
         "System\\CurrentControlSet\\Services\\Class\\Media\\0002",
         {{"DriverDesc", "Zorv 7"}, {"ProviderName", "Kestal"}, {"DevLoader", "mmdevldr.vxd"}}},
    };
    return keys;
}

// Writes the entries in order and stops at the first failure, returning a message that names the
// key or value; what was set before it is not taken back here.
std::string WriteKeys(const std::vector<KeyEntry>& keys) {
    for (const KeyEntry& entry : keys) {
        HKEY key;
        std::string path(entry.path);
        if (RegCreateKeyExA(entry.root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) != kSuccess)
            return "cannot create registry key " + path;
        for (const Value& v : entry.values) {
            // The registry calls need strings that end in a null character, which a string_view
            // does not promise, hence the copies.
            std::string name(v.name), text(v.text);
            // A REG_SZ value is stored with its terminating null, so the size is one more than the
            // length: sb16.drv has 8 characters and is written as 9 bytes. A number is written as
            // the raw bytes of the DWORD.
            LONG result = v.isDword ? RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                                     reinterpret_cast<const BYTE*>(&v.dword), sizeof v.dword)
                                    : RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                                     reinterpret_cast<const BYTE*>(text.c_str()),
                                                     DWORD(text.size() + 1));
            if (result != kSuccess) {
                // The early return skips the close after the loop, so the key has to be closed
                // here.
                RegCloseKey(key);
                return "cannot write registry value " + path + "\\" + name;
            }
        }
        RegCloseKey(key);
    }
    return {};
}

// Replaces the file's contents. Binary mode keeps the line ends exactly as Crlf made them. The
// directory must exist already: a stream that failed to open makes the result false too.
bool WriteText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors of the buffered write, which would otherwise
    // appear only when the stream is destroyed, where nobody sees them.
    return bool(out.flush());
}

// Windows' own text files use CR LF.
std::string Crlf(std::string_view text) {
    // Expects bare LF: "a\nb" becomes a, CR, LF, b, but a text that already has CR LF would end up
    // with two CRs on each line.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The text is built in file order, so a line belongs to the last section header before it; the
// wave line must directly follow the [drivers] block. [Zorv7x] is written with or without the
// driver, although its name begins like the driver's own sections. The Cards= numbers are fixed
// and do not follow --cards.
std::string SystemIni(bool driver) {
    std::string text = "[boot]\nshell=Explorer.exe\nsystem.drv=system.drv\n\n[drivers]\n";
    text += driver ? "wave=zorv7.drv\nmidi=mmsystem.dll\n" : "wave=sb16.drv\nmidi=mmsystem.dll\n";
    text += "\n[386Enh]\n; virtual devices\nmouse=*vmouse\n\n[Zorv7x]\nKeep=this section\n";
    if (driver)
        text += "\n[Zorv7]\nCards=1\nSyncBus=0\n\n[Zorv7 II]\nCards=2\n";
    text += "\n[mci]\nWaveAudio=mciwave.drv\n";
    return Crlf(text);
}

std::string ControlIni(bool driver) {
    std::string text = "[MMCPL]\n";
    // Has to come before the next piece, which opens [Patterns]; added later, the applet would
    // land in that section.
    if (driver)
        text += "Zorv7Applet=C:\\WINDOWS\\SYSTEM\\Zorv7cfg.dll\n";
    text += "Joystick=C:\\WINDOWS\\SYSTEM\\joy.cpl\n\n[Patterns]\n(None)=(None)\n";
    return Crlf(text);
}

// Provider and file list are chosen separately: layout.inf names Microsoft as provider and still
// lists the sb16 files.
std::string Inf(std::string_view provider, bool namesDriver) {
    std::string text = "; Setup information\n[Version]\nSignature=\"$CHICAGO$\"\nClass=MEDIA\nProvider=" +
                       std::string(provider) + "\n\n[Install]\nCopyFiles=Files.Copy\n\n[Files.Copy]\n";
    text += namesDriver ? "Zorv7.DRV\nZorv7.VXD\nzorv7.bit\n" : "sb16.drv\nsb16.vxd\n";
    return Crlf(text);
}

std::string MakeFiles(const fs::path& root, bool driver) {
    fs::path windows = DriveCDir(root) / "WINDOWS";
    fs::path system = windows / "SYSTEM";
    fs::path inf = windows / "inf";
    std::error_code ec;
    // create_directories makes the parents as well, so WINDOWS and inf need no entry of their own.
    // Errors are not tested here; if a WINDOWS directory is missing, the writes below fail and
    // give the message.
    for (const fs::path& dir : {system, inf / "other", HardwareDir(root), RegistryDir(root)})
        fs::create_directories(dir, ec);
    // The mode is set by a separate chmod so that it is 0700 whatever the umask, and also when the
    // directory existed before. The programs' sockets are in this directory, and this lets only
    // the owner enter it.
    fs::create_directories(RunDir(root), ec);
    ::chmod(RunDir(root).c_str(), 0700);

    // The chain stops at the first write that fails, and the files made before it stay.
    bool ok =
        WriteText(windows / "system.ini", SystemIni(driver)) &&
        WriteText(windows / "control.ini", ControlIni(driver)) &&
        WriteText(windows / "win.ini", Crlf("[windows]\nload=\nrun=\n\n[Desktop]\nWallpaper=(None)\n")) &&
        CreateProgramStub(windows / "rundll.exe", "rundll") &&
        WriteText(system / "mmsystem.dll", "system library\n") &&
        WriteText(inf / "layout.inf", Inf("Microsoft", false)) &&
        WriteText(inf / "oem1.inf", Inf("Creative", false)) &&
        WriteText(inf / "other" / "Creative.inf", Inf("Creative", false));
    // The names alone do not tell whose an inf file is: oem0.inf and OEM2.INF come from the
    // driver, while oem1.inf is written above for Creative. Only the contents tell them apart.
    if (ok && driver) {
        ok = virtualcard::WriteDriverFile(system / "Zorv7.DRV") &&
             WriteText(system / "Zorv7.VXD", "kernel module\n") &&
             WriteText(system / "Zorv7cfg.dll", "control panel applet\n") &&
             WriteText(system / "Zorv7dlg.dll", "dialog library\n") &&
             CreateProgramStub(system / "Zorv795.exe", "zorv795") &&
             WriteText(system / "zorv7.bit", "fpga bitstream\n") &&
             WriteText(windows / "Zorv7mix.ini", Crlf("[Mixer]\nVersion=2.06\n")) &&
             WriteText(inf / "oem0.inf", Inf("Kestal", true)) &&
             WriteText(inf / "OEM2.INF", Crlf("[Version]\nProvider=Kestal\n[Files]\nzorv7.drv\n")) &&
             WriteText(inf / "other" / "KESTALZorv7.inf", Inf("Kestal", true));
    }
    return ok ? std::string() : "cannot write the files of drive C: in " + DriveCDir(root).string();
}

} // namespace

// Returns an empty string on success. A failure partway leaves what was written so far in place.
std::string CreateMachine(const fs::path& root, const MachineOptions& options) {
    // Checked before anything is touched, so a wrong count cannot cost an existing machine its
    // files even with --force.
    if (options.cards < 0 || options.cards > 4)
        return "--cards must be 0 to 4";
    if (MachineExists(root)) {
        if (!options.force)
            return "a machine exists at " + root.string() + " (--force replaces it)";
        // Removes the four directories that make up a machine, not root itself, so other things
        // kept in root survive.
        std::error_code ec;
        for (const fs::path& dir : {DriveCDir(root), RegistryDir(root), HardwareDir(root), RunDir(root)})
            fs::remove_all(dir, ec);
    }
    bool driver = !options.bare;
    if (std::string error = MakeFiles(root, driver); !error.empty())
        return error;
    {
        // The block ends the transaction's life before the card state is written. A failed
        // WriteKeys returns without reaching Commit. MakeFiles must have run by now, since it
        // makes the registry's directory.
        RegistryTransaction transaction;
        if (std::string error = WriteKeys(BaseKeys()); !error.empty())
            return error;
        if (driver)
            if (std::string error = WriteKeys(DriverKeys()); !error.empty())
                return error;
        if (transaction.Commit() != kSuccess)
            return "cannot write the registry in " + RegistryDir(root).string();
    }
    // A bare machine gets no card state, so --cards has no effect together with --bare beyond the
    // range check.
    if (driver && !virtualcard::CreateInitialState(root, options.cards))
        return "cannot write the card state in " + HardwareDir(root).string();
    return {};
}

} // namespace zorvctl
