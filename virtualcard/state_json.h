// The state as JSON: the content of hardware/zorv7.state and what "zorvctl card show" prints.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "virtualcard/state.h"

namespace virtualcard {

// withPresent adds to each card whether it is present (derived from "cards") and its record's named
// fields (show only; the hex record is what counts).
nlohmann::ordered_json StateToJson(const CardsState& state, bool withPresent = false);

// Nothing, with why in error, when the JSON is not a complete, sound state.
std::optional<CardsState> StateFromJson(const nlohmann::json& json, std::string& error);

} // namespace virtualcard
