// Which software keys of multimedia entries the pass may delete.
//
// An entry's "SoftwareKey" value is data from outside, yet it names a key that is deleted with its
// whole subtree. So it is followed only to a key that names a class and an instance of it below the
// drivers' class branch, "System\CurrentControlSet\Services\Class\CLASS\INSTANCE" of HKEY_LOCAL_MACHINE
// (or a key below such an instance; compared without regard to case): a class key itself, such as
// "...\Class\MEDIA", holds every driver of the class and stays. The key must be written plainly: components
// separated by single "\", none of them empty or "." or "..". That rules out a leading "\" (which the
// registry class reads as "from the root") and a trailing one (which the registry drops, so "...\Class\"
// would be the branch itself). Anything else leaves the key alone.
#pragma once

#include <string_view>

namespace uninstaller {

bool NamesDriverClassInstance(std::string_view key);

} // namespace uninstaller
