// Which software keys of multimedia entries the pass may delete.
//
// An entry's "SoftwareKey" value is data from outside, yet it names a key that is deleted with its
// whole subtree. So it is followed only to a key strictly below the drivers' class branch
// "System\CurrentControlSet\Services\Class\" of HKEY_LOCAL_MACHINE (compared without regard to case),
// and only when it is written plainly: components separated by single "\", none of them empty or "."
// or "..". That rules out a leading "\" (which the registry class reads as "from the root") and a
// trailing one (which the registry drops, so "...\Class\" would be the branch itself). Anything else
// leaves the key alone.
#pragma once

#include <string_view>

namespace uninstaller {

bool LiesInDriverClassBranch(std::string_view key);

} // namespace uninstaller
