// libFuzzer target for the uninstaller's .inf scan: the bytes go to a file of a scratch machine, and the
// scan must say whether the text before the first Ctrl-Z names the driver file, in any case. (The
// name holds no line break, so naming it in some line is naming it anywhere in that text.)
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "uninstaller/inf_scan.h"

namespace {

const std::filesystem::path& ScratchMachine() {
    // Under TMPDIR when it is set: every run writes a file, so a memory file system (/dev/shm) makes
    // the runs several times faster.
    static const std::filesystem::path root = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "zorv-fuzz-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        std::filesystem::create_directories(std::filesystem::path(folder) / "drive_c");
        ::setenv("ZORV_PREFIX", folder.c_str(), 1);
        return std::filesystem::path(folder);
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(ScratchMachine() / "drive_c" / "oem1.inf", std::ios::binary | std::ios::trunc) << bytes;
    std::string text = bytes.substr(0, bytes.find('\x1A'));
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    bool names = text.find("zorv7.drv") != std::string::npos;
    if (uninstaller::InfReferencesDriver("C:\\oem1.inf") != names)
        std::abort();
    return 0;
}
