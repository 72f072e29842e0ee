/*
 * Finds the wave drivers of the current machine and keeps them loaded. MachineWaveDrivers goes
 * through the wave keys of system.ini once per machine root, and LoadDriverFile turns a named file
 * into a module: the file's first line gives an id, and the id picks a factory registered through
 * RegisterBuiltInDriver. The result is cached even when it is empty, so factories have to be
 * registered before the first query for a machine. A list set for testing takes the place of all
 * this.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/win/errors.h"
#include "platform/win/file_in_use.h"
#include "platform/win/machine.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"
#include "platform/win/winmm_driver.h"

namespace win {

namespace {

constexpr int kMaxWaveKeys = 10; // "wave", then "wave1" to "wave9"

std::mutex driversMutex;
std::map<std::filesystem::path, std::vector<std::shared_ptr<DriverModule>>> loadedByMachine;
// Engaged but empty means a machine without drivers; nullopt leads back to system.ini.
std::optional<std::vector<std::shared_ptr<DriverModule>>> testDrivers;

// Apart from driversMutex, which is held while the machine's drivers load.
std::mutex builtInMutex;
std::map<std::string, DriverFactory, std::less<>> builtInDrivers;

// Returns a copy, so the factory runs after builtInMutex is released. A missing or unknown id
// gives an empty factory, which the caller tests.
DriverFactory BuiltInDriver(const std::optional<std::string>& id) {
    std::lock_guard lock(builtInMutex);
    auto found = id ? builtInDrivers.find(*id) : builtInDrivers.end();
    return found == builtInDrivers.end() ? DriverFactory() : found->second;
}

// Every system.ini has a [drivers] section; one without it is damaged, and the programs would only say
// that no driver opened.
void ReportMissingDriversSection() {
    // A null key asks for the section's key names. Just the returned length counts, so a list cut
    // to four bytes will do.
    char keys[4] = {};
    if (GetPrivateProfileStringA("drivers", nullptr, "", keys, sizeof keys, "system.ini") != 0)
        return;
    auto file = HostPath(std::string(kWindowsDirectory) + "\\system.ini");
    std::fprintf(stderr,
                 "winmm: %s has no [drivers] section, so no wave driver is loaded: mend the file or put back "
                 "a copy of it\n",
                 file ? file->c_str() : "system.ini");
}

std::vector<std::shared_ptr<DriverModule>> LoadMachineWaveDrivers() {
    ReportMissingDriversSection();
    std::vector<std::shared_ptr<DriverModule>> drivers;
    std::vector<std::string> loadedNames;
    for (int i = 0; i < kMaxWaveKeys; ++i) {
        std::string key = i == 0 ? "wave" : "wave" + std::to_string(i);
        char file[MAX_PATH] = {};
        GetPrivateProfileStringA("drivers", key.c_str(), "", file, sizeof file, "system.ini");
        std::string name = file;
        // A missing key reads as empty and is skipped, so wave2 is still tried when wave1 is
        // absent. Names with a path or drive are passed over, since the system directory is put in
        // front.
        if (name.empty() || name.find_first_of("\\/:") != std::string::npos)
            continue;
        // Only names that loaded are compared, so a file that failed is tried again if a later key
        // names it.
        if (std::any_of(loadedNames.begin(), loadedNames.end(),
                        [&](const std::string& loaded) { return EqualNoCase(loaded, name); }))
            continue;
        if (auto driver = LoadDriverFile(std::string(kSystemDirectory) + "\\" + name)) {
            drivers.push_back(std::move(driver));
            loadedNames.push_back(name);
        }
    }
    return drivers;
}

} // namespace

void RegisterBuiltInDriver(std::string_view id, DriverFactory create) {
    std::lock_guard lock(builtInMutex);
    builtInDrivers.insert_or_assign(std::string(id), std::move(create));
}

std::optional<std::string> DriverFileId(const std::filesystem::path& hostFile) {
    std::ifstream in(hostFile, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    // getline leaves the CR of a CRLF line, which would otherwise become part of the id.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (!line.starts_with(kDriverFileTag))
        return std::nullopt;
    return line.substr(kDriverFileTag.size());
}

std::shared_ptr<DriverModule> LoadDriverFile(std::string_view dosPath) {
    auto host = HostPath(dosPath);
    std::error_code ec;
    if (!host || !std::filesystem::is_regular_file(*host, ec)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    DriverFactory create = BuiltInDriver(DriverFileId(*host));
    if (!create) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // The file is marked in use before the module exists, and no module is made when that fails.
    if (!HoldFileInUse(dosPath))
        return nullptr;
    return create(MachineRoot());
}

std::vector<std::shared_ptr<DriverModule>> MachineWaveDrivers() {
    std::lock_guard lock(driversMutex);
    if (testDrivers)
        return *testDrivers;
    std::filesystem::path root = MachineRoot();
    auto found = loadedByMachine.find(root);
    if (found == loadedByMachine.end())
        found = loadedByMachine.emplace(root, LoadMachineWaveDrivers()).first;
    return found->second;
}

void SetWaveDriversForTesting(std::optional<std::vector<std::shared_ptr<DriverModule>>> drivers) {
    std::lock_guard lock(driversMutex);
    testDrivers = std::move(drivers);
}

} // namespace win
