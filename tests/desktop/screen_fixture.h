// A started screen with its automation socket on the test's thread (the GUI thread) in a temporary
// machine, and clients that talk to the socket from another thread while the test's thread serves
// messages.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/desktop/automation/automation_client.h"
#include "platform/desktop/automation/automation_endpoint.h"
#include "platform/desktop/screen/screen.h"
#include "tests/support/temp_machine.h"

namespace zorvtest {

class ScreenFixture : public ::testing::Test {
protected:
    explicit ScreenFixture(desktop::PresenterKind kind = desktop::PresenterKind::Headless);
    ~ScreenFixture() override;

    // Runs client on another thread; this thread dispatches messages until it is done.
    void WithClient(const std::function<void()>& client);
    // One request on a new connection (from a client thread).
    static nlohmann::json Ask(const nlohmann::json& request);
    desktop::Screen& screen() { return *desktop::Screen::Current(); }
    const std::filesystem::path& socketPath() const { return automation_->socketPath(); }

    TempMachine machine_;
    std::unique_ptr<desktop::AutomationEndpoint> automation_;
};

// A raw connection to the socket, for sending what a well-behaved client would not.
class RawSocket {
public:
    explicit RawSocket(const std::string& path);
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    void Send(const std::string& bytes);
    // The next line, or "" when the program closed the connection.
    std::string ReadLine();
    void Close();

private:
    int fd_;
    std::string buffer_;
};

} // namespace zorvtest
