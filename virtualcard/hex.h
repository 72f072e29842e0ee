// Bytes as upper-case hex text, as the state file and the trace write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virtualcard {

std::string HexBytes(const std::uint8_t* bytes, std::size_t size);
// The same text appended to out, which allocates only when out must grow.
void AppendHexBytes(std::string& out, std::span<const std::uint8_t> bytes);
// Nothing when the text is not an even number of hex digits.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

} // namespace virtualcard
