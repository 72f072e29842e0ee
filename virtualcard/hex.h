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
// The same text written at out, which has room for 2 * bytes.size() characters; returns its end.
char* WriteHexBytes(char* out, std::span<const std::uint8_t> bytes);
// Nothing when the text is not an even number of hex digits.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

} // namespace virtualcard
