// For programs that never meter (rundll.exe, linked static, where libsndfile cannot go): no device
// of theirs plays a file.
#include "virtualcard/peak_table.h"

namespace virtualcard {

std::optional<PeakTable> DecodePeakTable(const std::filesystem::path&, std::string& error) {
    error = "this program plays no audio files";
    return std::nullopt;
}

} // namespace virtualcard
