/*
 * Converts bytes to hex text and back, two digits a byte with the high half first, so 0x1F is
 * written as 1 then F.
 */
#include "virtualcard/hex.h"

#include "platform/win/hex_digits.h"

namespace virtualcard {

std::string HexBytes(const std::uint8_t* bytes, std::size_t size) {
    std::string text(2 * size, '\0');
    WriteHexBytes(text.data(), {bytes, size});
    return text;
}

// The caller must provide room for twice the byte count; the returned end lets it go on writing
// there, and no terminator is added.
char* WriteHexBytes(char* out, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        *out++ = win::kHexDigits[byte >> 4];
        *out++ = win::kHexDigits[byte & 0xF];
    }
    return out;
}

// Empty text gives an empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
    if (text.size() % 2)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = win::HexDigitValue(text[2 * i]), low = win::HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = std::uint8_t(high << 4 | low);
    }
    return bytes;
}

} // namespace virtualcard
