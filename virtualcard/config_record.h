// A card's configuration record as the driver keeps it: 43 signed 32-bit fields, little-endian, and the
// names that card control knows them by. Fields without a name are kept but have no meaning here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace virtualcard {

inline constexpr std::size_t kConfigRecordBytes = 172;
using ConfigRecord = std::array<std::uint8_t, kConfigRecordBytes>;

struct ConfigField {
    std::string_view name;
    std::size_t offset;
};

// The named fields, in record order.
std::span<const ConfigField> ConfigFields();
std::optional<std::size_t> ConfigFieldOffset(std::string_view name);

std::int32_t GetConfigField(const ConfigRecord& record, std::size_t offset);
void SetConfigField(ConfigRecord& record, std::size_t offset, std::int32_t value);

} // namespace virtualcard
