/*
 * Connects to a program's Unix socket and exchanges one JSON line per request over it. The
 * constructor either yields a connected descriptor or throws, and the descriptor then belongs to
 * exactly one object. Requests and answers are matched by order alone, so calls on one client must
 * not overlap.
 */
#include "platform/desktop/automation/automation_client.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/win/machine.h"

namespace desktop {

std::filesystem::path AutomationClient::SocketPath(const std::string& program) {
    return win::RunDir(win::MachineRoot()) / (program + ".sock");
}

AutomationClient AutomationClient::ForProgram(const std::string& program) {
    try {
        return AutomationClient(SocketPath(program));
    } catch (const AutomationError& e) {
        throw AutomationError("no " + program + " is running on the machine " + win::MachineRoot().string() +
                              " (" + e.what() + ")");
    }
}

AutomationClient::AutomationClient(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string name = socket.string();
    // The >= keeps one byte for the terminating zero: on Linux, where sun_path has 108 bytes, the
    // longest accepted name has 107. The zeroed address supplies that zero, as copy writes none.
    if (name.size() >= sizeof address.sun_path)
        throw AutomationError("socket path too long: " + name);
    name.copy(address.sun_path, name.size());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        throw AutomationError(std::string("socket: ") + std::strerror(errno));
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Saved first because close may change errno. The close is needed here since no destructor
        // runs for an object whose constructor throws.
        int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw AutomationError("nothing listens on " + name + ": " + std::strerror(error));
    }
}

AutomationClient::~AutomationClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

AutomationClient::AutomationClient(AutomationClient&& other) noexcept
    : fd_(other.fd_), buffer_(std::move(other.buffer_)) {
    // Leaves the source without a descriptor, so that its destructor does not close the one now
    // owned here.
    other.fd_ = -1;
}

nlohmann::json AutomationClient::Request(const nlohmann::json& request) {
    return RequestLine(request.dump());
}

// The line must be a single non-blank request: the server skips blank lines without answering, and
// a newline inside would bring a second answer that the next call takes for its own.
nlohmann::json AutomationClient::RequestLine(const std::string& line) {
    std::string out = line + "\n";
    for (size_t done = 0; done < out.size();) {
        // With MSG_NOSIGNAL a closed connection gives an error here instead of a SIGPIPE that
        // would end the process. A send may take only part of the data, hence the loop.
        ssize_t n = ::send(fd_, out.data() + done, out.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw AutomationError("the program closed the connection");
        done += size_t(n);
    }
    for (;;) {
        size_t newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string answer = buffer_.substr(0, newline);
            // Bytes after the newline stay for the next call. The answer is removed before it is
            // parsed, so a malformed one is not read again.
            buffer_.erase(0, newline + 1);
            auto parsed = nlohmann::json::parse(answer, nullptr, false);
            if (parsed.is_discarded())
                throw AutomationError("the program's answer is no JSON: " + answer);
            return parsed;
        }
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw AutomationError("the program closed the connection before answering");
        buffer_.append(chunk, size_t(n));
    }
}

} // namespace desktop
