// The client side of a program's automation socket (run/<program>.sock of the machine): connect,
// send a request, read its answer. For tools (zorvctl) and tests.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace desktop {

class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

class AutomationClient {
public:
    // The socket of a program on this process's machine (ZORV_PREFIX).
    static std::filesystem::path SocketPath(const std::string& program);
    // Connects to a program on this process's machine.
    static AutomationClient ForProgram(const std::string& program);

    // Throws AutomationError, saying which program is not listening, when nothing listens there.
    explicit AutomationClient(const std::filesystem::path& socket);
    ~AutomationClient();
    AutomationClient(AutomationClient&& other) noexcept;
    AutomationClient& operator=(AutomationClient&&) = delete;
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sends one request and waits for its answer; AutomationError when the connection breaks.
    nlohmann::json Request(const nlohmann::json& request);
    // Sends one line as it is (no JSON check) and reads the answer line.
    nlohmann::json RequestLine(const std::string& line);

private:
    int fd_ = -1;
    std::string buffer_;
};

} // namespace desktop
