/*
 * Reads files whole and makes repeatable junk for the damage tests.
 */
#include "tests/reliability/machine_damage.h"

#include <fstream>
#include <iterator>
#include <random>

namespace zorvtest {

std::string ReadBytes(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string BinaryJunk(std::size_t bytes) {
    std::mt19937 random(2026);
    std::string junk;
    // Unwanted bytes are dropped and drawn again, so the junk still has exactly the length asked
    // for.
    while (junk.size() < bytes) {
        char c = char(random() % 256);
        if (c != 0x1A && c != char(0xFF) && c != char(0xFE) && c != char(0xEF))
            junk += c;
    }
    return junk;
}

} // namespace zorvtest
