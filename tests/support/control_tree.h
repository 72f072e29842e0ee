// The controls of a window as the automation's windows request lists them, searched by name.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zorvtest {

// A control anywhere below controls, by name; null if none.
inline const nlohmann::json* FindControlIn(const nlohmann::json& controls, const std::string& name) {
    for (const nlohmann::json& control : controls) {
        if (control["name"] == name)
            return &control;
        if (const nlohmann::json* found = FindControlIn(control["children"], name))
            return found;
    }
    return nullptr;
}

} // namespace zorvtest
