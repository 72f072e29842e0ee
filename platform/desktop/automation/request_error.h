// A request that cannot be carried out: becomes {"ok":false,"error":message}.
#pragma once

#include <stdexcept>
#include <string>

namespace desktop {

class RequestError : public std::runtime_error {
public:
    explicit RequestError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace desktop
