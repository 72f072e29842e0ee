// A window's settings in the registry: its selected controls and its placement, under
// HKEY_CURRENT_USER\software\kestal\<store name>, one subkey per section (component_states.h).
//
//   void TfrmAnalogInp::FormShow(TObject*)  { LoadSettings(this, "zorv7mix.ini", "", -1, -1); }
//   void TfrmAnalogInp::FormClose(TObject*, TCloseAction&) { SaveSettings(this, "zorv7mix.ini", "", -1, -1);
//   }
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/custom_form.h"

namespace formutil {

// The key of a store.
std::string SettingsKey(const std::string& storeName);

// Opens the store (creating its key), reads or writes the form's states, and closes the store, also
// when an error ends the reading or writing.
void LoadSettings(vcl::TCustomForm* form, const std::string& storeName, const std::string& section,
                  std::int16_t withGeometry, std::int32_t tagMask);
void SaveSettings(vcl::TCustomForm* form, const std::string& storeName, const std::string& section,
                  std::int16_t withGeometry, std::int32_t tagMask);

} // namespace formutil
