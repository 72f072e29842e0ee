// The uninstaller's one error class: a failure of the removal pass with its code. The pass raises
// code 1 (a registry key that exists but cannot be deleted, named) and 5 (an .inf file that cannot be
// read or deleted); code 2's text is shown alone by the file step. kDamagedRegistry is ours: the
// original went on over a damaged hive, found nothing to remove and reported success.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/exceptions.h"

namespace uninstaller {

inline constexpr std::int32_t kDamagedRegistry = 7;

// The text of a code; name is the registry key of code 1, the hive's problem of kDamagedRegistry.
std::string RemoveErrorText(std::int32_t code, const std::string& name = {});

class ERemoveError : public vcl::Exception {
public:
    explicit ERemoveError(std::int32_t code, const std::string& name = {});

    std::int32_t Code;
};

} // namespace uninstaller
