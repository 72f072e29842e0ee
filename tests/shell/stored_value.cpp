#include "tests/shell/stored_value.h"

#include "platform/vcl/registry.h"

namespace shelltest {

std::optional<std::string> StoredValue(const std::string& name) {
    vcl::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly("software\\kestal\\zorv7mix.ini\\MixControlWnd") ||
        !registry.ValueExists(name))
        return std::nullopt;
    if (registry.GetDataType(name) == vcl::rdInteger)
        return std::to_string(registry.ReadInteger(name));
    return registry.ReadString(name);
}

} // namespace shelltest
