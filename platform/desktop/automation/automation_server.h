// The automation endpoint of a program: a Unix socket (mode 0600) on which each connection sends one
// JSON object per line and gets one JSON object per line back. Every connection has its own thread
// and is served one request at a time, so a client that floods requests only waits for its answers.
// A line longer than kMaxLine, a connection beyond kMaxConnections open ones (a client that has hung
// up no longer counts), or a client that stops reading its answers is dropped; the program goes on.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

namespace desktop {

class AutomationServer {
public:
    static constexpr size_t kMaxLine = 64 * 1024;
    static constexpr size_t kMaxConnections = 8;

    // Answers one request; runs on a connection's thread. stopping becomes true when the server
    // stops: a handler that waits must give up then.
    using Handler =
        std::function<nlohmann::json(const nlohmann::json& request, const std::atomic<bool>& stopping)>;

    // Listens on path (a stale socket file there is replaced); throws std::system_error on failure.
    AutomationServer(std::filesystem::path path, Handler handler);
    // Stops listening, ends every connection and removes the socket file.
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    struct Connection {
        int fd;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void AcceptLoop();
    void Serve(Connection& connection);
    void ReapFinished();
    size_t OpenConnections() const;

    std::filesystem::path path_;
    Handler handler_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::mutex connectionsMutex_;
    std::list<std::unique_ptr<Connection>> connections_;
    std::thread acceptThread_;
};

// The error answer of the protocol: {"ok":false,"error":message}.
nlohmann::json ErrorAnswer(const std::string& message);

} // namespace desktop
