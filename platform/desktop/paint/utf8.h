// UTF-8 decoding that never fails (a byte that starts no valid sequence stands for itself, as in
// Latin-1) and encoding.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

std::u32string DecodeUtf8Lenient(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);

} // namespace desktop
