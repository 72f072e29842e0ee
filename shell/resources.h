// The manager's own resources: the icon "MIXERICON" and the picture of the about box's credits
// ("CREDITSPICTURE"). Registered once at program start, before any form is read.
#pragma once

namespace shell {

void RegisterManagerResources();

} // namespace shell
