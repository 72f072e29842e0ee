// The component-state store: the state of selected owned components, and a form's placement,
// written to and read from a sectioned store.
//
// Components take part by name (unnamed ones never) and by Tag: with a non-zero tagMask only those
// whose Tag has all of the mask's bits; the windows pass -1, so only Tag -1 takes part. Each one is
// stored under its Name in the section (the component's own Name when section is empty); a
// component that owns components has them stored first, in the section section + "." + its Name.
// The state by class: a menu item's, check box's or speed button's Checked/Down and a panel's
// Visible as Booleans, an edit box's Text as a string, a page control's active page index, a fader's
// Position and a combo box's ItemIndex as integers; other classes have none. With withGeometry
// non-zero a form adds Top, Left, Width, Height and Hints (ShowHint as 0 or 1), in this order, last.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/custom_ini_file.h"

namespace formutil {

// Restores each state, with the component's current state as the default, so a missing value leaves
// it as it is. Restoring raises what the component raises on such a change (a check box's OnClick);
// a menu item's and a speed button's OnClick run after each read, also when nothing changed. Pending
// messages are processed after each component. A page index outside the pages raises EListError.
void ReadComponentStates(vcl::TComponent* component, vcl::TCustomIniFile& store, const std::string& section,
                         std::int16_t withGeometry, std::int32_t tagMask);
// Writes each state. A page control without an active page ends the writing silently (EAbort); the
// values written before it stay.
void WriteComponentStates(vcl::TComponent* component, vcl::TCustomIniFile& store, const std::string& section,
                          std::int16_t withGeometry, std::int32_t tagMask);

} // namespace formutil
