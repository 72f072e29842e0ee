// libFuzzer target for the ini text model: any bytes parse without harm, text that is not edited
// writes back byte for byte, every listed key can be read, and edits survive a write and re-read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win/profile_document.h"

using win::ini::Document;

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Document doc = Document::Parse(bytes);
    for (const std::string& section : doc.SectionNames()) {
        auto keys = doc.Keys(section);
        Check(keys.has_value());
        for (const std::string& key : *keys)
            Check(doc.Value(section, key).has_value());
    }
    if (!doc.Editable())
        return 0;
    Check(doc.Serialize() == bytes);

    auto names = doc.SectionNames();
    std::string section = names.empty() ? "fuzz" : names.front();
    doc.Set(section, "FuzzKey", " value ");
    Document written = Document::Parse(doc.Serialize());
    Check(written.Value(section, "fuzzkey") == "value");

    std::size_t sections = written.SectionNames().size();
    Check(written.EraseSection(section));
    Check(Document::Parse(written.Serialize()).SectionNames().size() == sections - 1);
    return 0;
}
