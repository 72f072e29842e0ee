#include "virtualcard/hex.h"

#include "platform/win/hex_digits.h"

namespace virtualcard {

std::string HexBytes(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    text.reserve(2 * size);
    AppendHexBytes(text, {bytes, size});
    return text;
}

void AppendHexBytes(std::string& out, std::span<const std::uint8_t> bytes) {
    // Written in place: every peak request's trace line carries its block.
    std::size_t at = out.size();
    out.resize(at + 2 * bytes.size());
    for (std::uint8_t byte : bytes) {
        out[at++] = win::kHexDigits[byte >> 4];
        out[at++] = win::kHexDigits[byte & 0xF];
    }
}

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
