// Another process of the machine, for the 16-bit memory tests (as rundll.exe would be):
//   alloc FLAGS SIZE...  allocates blocks and prints each 16:16 address (00000000 when it failed),
//                        then ends without freeing them
//   read VP COUNT        prints COUNT bytes at VP in hex, or "null"
//   write VP HEX         writes the bytes at VP and prints "ok", or "null"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/wow16.h"

using namespace win;

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    std::string verb = argv[1];
    auto number = [](const char* text) { return DWORD(std::strtoul(text, nullptr, 0)); };
    if (verb == "alloc") {
        for (int i = 3; i < argc; ++i)
            std::printf("%08X\n",
                        unsigned(WOWGlobalAllocLock16(WORD(number(argv[2])), number(argv[i]), nullptr)));
        return 0;
    }
    if (argc < 4)
        return 2;
    DWORD vp = number(argv[2]);
    if (verb == "read") {
        DWORD count = number(argv[3]);
        auto* bytes = static_cast<unsigned char*>(WOWGetVDMPointer(vp, count, TRUE));
        if (!bytes)
            std::puts("null");
        for (DWORD i = 0; bytes && i < count; ++i)
            std::printf(i + 1 < count ? "%02X" : "%02X\n", bytes[i]);
        return 0;
    }
    if (verb == "write") {
        std::string hex = argv[3];
        auto* bytes = static_cast<unsigned char*>(WOWGetVDMPointer(vp, DWORD(hex.size() / 2), TRUE));
        for (std::size_t i = 0; bytes && i < hex.size() / 2; ++i)
            bytes[i] = static_cast<unsigned char>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
        std::puts(bytes ? "ok" : "null");
        return 0;
    }
    return 2;
}
