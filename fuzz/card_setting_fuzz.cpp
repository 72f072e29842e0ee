// libFuzzer target for `zorvctl card set` values: "KEY=VALUE" applied to a machine's cards. A refused
// setting leaves the state as it was; an accepted one leaves it within its ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "virtualcard/card_control.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t equals = text.find('=');
    std::string_view key = text.substr(0, equals);
    std::string_view value = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    const virtualcard::CardsState before = virtualcard::DefaultState(2);
    virtualcard::CardsState state = before;
    std::string error = virtualcard::ApplyCardSetting(state, key, value);
    if (!error.empty() && !(state == before))
        std::abort();
    if (state.cards < 0 || state.cards > virtualcard::kMaxCards)
        std::abort();
    return 0;
}
