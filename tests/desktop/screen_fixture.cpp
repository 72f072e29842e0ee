/*
 * Runs a screen and its automation endpoint for the length of a test. WithClient moves the
 * client's blocking calls to a second thread while the calling thread keeps dispatching messages;
 * Ask and RawSocket are the two ways to talk from there.
 */
#include "tests/desktop/screen_fixture.h"

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/win/machine.h"
#include "platform/win/messages.h"

namespace zorvtest {

ScreenFixture::ScreenFixture(desktop::PresenterKind kind) {
    // Ask looks the program up by this same name, so the two must stay equal.
    win::SetProgramName("zorv795");
    desktop::Screen::Start(kind);
    automation_ = std::make_unique<desktop::AutomationEndpoint>();
}

ScreenFixture::~ScreenFixture() {
    // Reverse of the constructor: the endpoint goes while the screen still runs.
    automation_.reset();
    desktop::Screen::Stop();
}

void ScreenFixture::WithClient(const std::function<void()>& client) {
    std::atomic<bool> done{false};
    win::DWORD gui = win::GetCurrentThreadId();
    std::thread thread([&] {
        client();
        done = true;
        // GetMessageA blocks, so an empty task wakes the loop; done is set before it, or the loop
        // could go back to waiting.
        win::PostThreadTask(gui, [] {});
    });
    while (!done) {
        win::MSG msg;
        if (win::GetMessageA(&msg, nullptr, 0, 0) <= 0)
            break;
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    thread.join();
}

nlohmann::json ScreenFixture::Ask(const nlohmann::json& request) {
    return desktop::AutomationClient::ForProgram("zorv795").Request(request);
}

RawSocket::RawSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array, so the zero from address{} still ends the path.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot connect to " << path;
}

RawSocket::~RawSocket() {
    Close();
}

void RawSocket::Send(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        // One send may take only part of the bytes, and MSG_NOSIGNAL turns a closed peer into an
        // error result instead of SIGPIPE.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

std::string RawSocket::ReadLine() {
    // Bytes after the newline stay for the next call: "a\nb" returns "a" and keeps "b".
    for (;;) {
        auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return "";
        buffer_.append(chunk, size_t(n));
    }
}

void RawSocket::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second Close harmless, such as the destructor's after an explicit one.
    fd_ = -1;
}

} // namespace zorvtest
