#include "platform/desktop/automation/automation_server.h"

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

#include "platform/win/host_file.h"

namespace desktop {

namespace {

// Answers from this size on are followed by giving free memory back to the system.
constexpr size_t kLargeAnswer = 256 * 1024;

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

nlohmann::json ErrorAnswer(const std::string& message) {
    return nlohmann::json{{"ok", false}, {"error", message}};
}

AutomationServer::AutomationServer(std::filesystem::path path, Handler handler)
    : path_(std::move(path)), handler_(std::move(handler)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string name = path_.string();
    if (name.size() >= sizeof address.sun_path)
        throw std::system_error(ENAMETOOLONG, std::generic_category(), "automation socket path " + name);
    name.copy(address.sun_path, name.size());
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0)
        ThrowErrno("pipe");
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        ThrowErrno("socket");
    ::unlink(name.c_str());
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.c_str(), 0600) != 0 || ::listen(listenFd_, 16) != 0) {
        int error = errno;
        ::close(listenFd_);
        ::close(wakePipe_[0]);
        ::close(wakePipe_[1]);
        throw std::system_error(error, std::generic_category(), "automation socket " + name);
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

AutomationServer::~AutomationServer() {
    stopping_ = true;
    char wake = 1;
    [[maybe_unused]] auto ignored = ::write(wakePipe_[1], &wake, 1);
    acceptThread_.join();
    {
        std::lock_guard lock(connectionsMutex_);
        // Reading stops; an answer being written still goes out, so a request that ends the program
        // (the end of the session) is answered before the connection closes.
        for (auto& c : connections_)
            ::shutdown(c->fd, SHUT_RD);
    }
    for (auto& c : connections_) {
        c->thread.join();
        ::close(c->fd);
    }
    connections_.clear();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    ::unlink(path_.c_str());
}

void AutomationServer::AcceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (stopping_ || (fds[1].revents & POLLIN))
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ReapFinished();
        std::lock_guard lock(connectionsMutex_);
        if (OpenConnections() >= kMaxConnections) {
            win::host::WriteAll(fd, ErrorAnswer("too many connections").dump() + "\n");
            ::close(fd);
            continue;
        }
        // A client that does not read its answers is dropped rather than waited for.
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection* raw = connection.get();
        connections_.push_back(std::move(connection));
        raw->thread = std::thread([this, raw] { Serve(*raw); });
    }
}

void AutomationServer::ReapFinished() {
    std::lock_guard lock(connectionsMutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            ::close((*it)->fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

// Connections whose client has hung up do not count: their threads may not have seen it yet, and a
// client that comes after them must not be turned away for that. Called with connectionsMutex_ held.
size_t AutomationServer::OpenConnections() const {
    size_t open = 0;
    for (const auto& connection : connections_) {
        pollfd fd{connection->fd, POLLRDHUP, 0};
        bool hungUp = ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP));
        if (!connection->finished && !hungUp)
            ++open;
    }
    return open;
}

void AutomationServer::Serve(Connection& connection) {
    std::string buffer;
    char chunk[4096];
    while (!stopping_) {
        size_t newline = buffer.find('\n');
        if (newline == std::string::npos) {
            if (buffer.size() > kMaxLine) {
                win::host::WriteAll(connection.fd, ErrorAnswer("request line too long").dump() + "\n");
                break;
            }
            ssize_t n = ::recv(connection.fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            buffer.append(chunk, size_t(n));
            continue;
        }
        std::string line = buffer.substr(0, newline);
        buffer.erase(0, newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        nlohmann::json answer;
        nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_discarded())
            answer = ErrorAnswer("malformed JSON");
        else if (!request.is_object())
            answer = ErrorAnswer("a request is a JSON object");
        else
            answer = handler_(request, stopping_);
        std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        answer = nullptr;
        bool sent = win::host::WriteAll(connection.fd, text);
        if (text.size() >= kLargeAnswer) {
            // A description of every window takes megabytes while it is built; give them back to the
            // system, or a manager that was asked once keeps them for the rest of its run.
            text = std::string();
            ::malloc_trim(0);
        }
        if (!sent)
            break;
    }
    ::shutdown(connection.fd, SHUT_RDWR);
    connection.finished = true;
}

} // namespace desktop
