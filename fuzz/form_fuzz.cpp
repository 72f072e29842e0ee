// libFuzzer target for form descriptions: any text either parses or is refused with the parser's own
// error; nothing else may escape.
#include <cstdint>
#include <string_view>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/form_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        vcl::TFormParser(text, "fuzz.form").Parse();
    } catch (const vcl::EParserError&) {
    }
    return 0;
}
