// The pass's registry step: the device enumerator's keys, the autostart values, the ASIO registration
// and the driver's multimedia entries with their software keys.
#include "platform/vcl/registry.h"
#include "platform/vcl/string_list.h"
#include "platform/win/registry.h"
#include "uninstaller/class_branch.h"
#include "uninstaller/constants.h"
#include "uninstaller/progress_form.h"
#include "uninstaller/remove_error.h"
#include "uninstaller/text.h"

namespace uninstaller {

namespace {

// Deletes a key of the registry's root with its subtree when it exists.
void RemoveKey(vcl::TRegistry& registry, const std::string& key) {
    if (registry.KeyExists(key) && !registry.DeleteKey(key))
        throw ERemoveError(1, key);
}

void RemoveRunValues(vcl::TRegistry& registry) {
    // A value that is missing or cannot be deleted does not matter.
    registry.OpenKey(std::string(RunKey), true);
    for (std::string_view name : RunValueNames)
        registry.DeleteValue(std::string(name));
    registry.CloseKey();
}

// The driver's multimedia entries: each subkey of the wave entries whose name holds the driver's file
// name, and the software key its "SoftwareKey" value names.
void RemoveWaveEntries(vcl::TRegistry& registry) {
    vcl::TStringList names;
    if (registry.OpenKey(std::string(WaveEntriesKey), false)) {
        registry.GetKeyNames(names);
        registry.CloseKey();
    }
    for (const std::string& name : names.List()) {
        if (!ContainsText(name, DriverFileName))
            continue;
        std::string entry = std::string(WaveEntriesKey) + "\\" + name;
        registry.OpenKey(entry, false);
        std::string softwareKey = registry.ReadString(std::string(SoftwareKeyValue));
        registry.CloseKey();
        // Outside data choosing a subtree to delete: followed only to an instance of a driver class.
        if (!softwareKey.empty() && NamesDriverClassInstance(softwareKey))
            RemoveKey(registry, softwareKey);
        if (!registry.DeleteKey(entry))
            throw ERemoveError(1, entry);
    }
}

} // namespace

void TfrmMain::UpdateRegistry() {
    ShowAction("Updating registry ... ");
    // Nothing is removed from a hive that does not read soundly: it would hide the keys to remove.
    for (win::HKEY root : {win::HKEY_LOCAL_MACHINE, win::HKEY_CURRENT_USER})
        if (auto problem = win::RegistryHiveProblem(root))
            throw ERemoveError(kDamagedRegistry, *problem);
    vcl::TRegistry registry;
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    RemoveKey(registry, std::string(PciDeviceKey));
    for (int n = 1; n <= 2; ++n)
        RemoveKey(registry, std::string(PciRevisionKeyPrefix) + std::to_string(n));
    RemoveRunValues(registry);
    RemoveKey(registry, std::string(AsioDriverKey));
    registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    RemoveKey(registry, std::string(AsioClassKey));
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    RemoveKey(registry, std::string(AsioUserKey));
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    RemoveWaveEntries(registry);
    SetProgress(20);
}

} // namespace uninstaller
