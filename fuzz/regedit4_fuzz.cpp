// Fuzzes the REGEDIT4 reader: any input must parse without a crash, and whatever it read soundly must
// be written and read back unchanged, byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/win/regedit4.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace win;
    constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE";
    regedit4::Hive hive =
        regedit4::ParseHive(std::string_view(reinterpret_cast<const char*>(data), size), kRoot);
    std::string written = regedit4::Format(hive.root, kRoot, false);
    regedit4::Hive again = regedit4::ParseHive(written, kRoot);
    if (again.problem || !(again.root == hive.root) || regedit4::Format(again.root, kRoot, false) != written)
        std::abort();
    return 0;
}
