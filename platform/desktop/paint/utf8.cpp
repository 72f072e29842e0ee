/*
 * Converts between UTF-8 bytes and code points; after a bad byte the decoder moves on by one, so
 * damaged text loses nothing.
 */
#include "platform/desktop/paint/utf8.h"

namespace desktop {

std::u32string DecodeUtf8Lenient(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // C0, C1, F5 and above, and stray continuation bytes get extra = 0 and so pass through as
        // themselves.
        size_t extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
        char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
        bool valid = extra > 0 && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            auto cont = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            valid = (cont & 0xC0) == 0x80;
            // Each step appends six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (cont & 0x3F);
        }
        if (valid) {
            out.push_back(c);
            i += extra + 1;
        } else {
            // Only the lead byte is consumed; those after it are tried again as starts.
            out.push_back(b);
            ++i;
        }
    }
    return out;
}

// The ranges pick the shortest form: 0x20AC takes three bytes, E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace desktop
