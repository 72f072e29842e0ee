/*
 * Connects a form to the registry for one load or save: it builds the key path, opens a store on
 * it and hands both to the component-state walk.
 */
#include "formutil/settings_store.h"

#include "formutil/component_states.h"
#include "platform/vcl/registry_ini_file.h"

namespace formutil {

// storeName is appended unchanged, so a backslash in it leads to a deeper key.
std::string SettingsKey(const std::string& storeName) {
    return "software\\kestal\\" + storeName;
}

void LoadSettings(vcl::TCustomForm* form, const std::string& storeName, const std::string& section,
                  std::int16_t withGeometry, std::int32_t tagMask) {
    vcl::TRegistryIniFile store(SettingsKey(storeName));
    ReadComponentStates(form, store, section, withGeometry, tagMask);
}

void SaveSettings(vcl::TCustomForm* form, const std::string& storeName, const std::string& section,
                  std::int16_t withGeometry, std::int32_t tagMask) {
    vcl::TRegistryIniFile store(SettingsKey(storeName));
    WriteComponentStates(form, store, section, withGeometry, tagMask);
}

} // namespace formutil
