// A program of the build started headless on the test's machine (ZORV_PREFIX) and driven through its
// automation socket, as a person at the screen would drive it. Waiting is by polling, bounded only so
// that a broken program cannot hang the test run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop/automation/automation_client.h"
#include "tests/support/child_process.h"

namespace zorvtest {

// A program of the build's bin folder ("zorvctl", "zorv795").
std::string BuildProgram(const std::string& name);
// Runs zorvctl with the arguments to its end; its exit code.
int Zorvctl(const std::vector<std::string>& arguments);

class RunningProgram {
public:
    // Starts the program (with ZORV_HEADLESS=1 and the extra variables) and connects to it. When it
    // ends before it listens, the program is there only to be waited for.
    explicit RunningProgram(const std::string& name, const std::vector<std::string>& environment = {});

    // The answer to a request; null once the program has gone (its socket closed).
    nlohmann::json Ask(const nlohmann::json& request);
    // Like Ask, and the answer must say ok.
    nlohmann::json Do(const nlohmann::json& request);

    // The open boxes, topmost last.
    nlohmann::json OpenBoxes();
    // The topmost box once one is open; null when the program ends first.
    nlohmann::json WaitForBox();
    // Answers the topmost box and waits until it has gone.
    void Answer(const std::string& button);

    // Every top-level window as the windows request lists it, and one by its form name (null if none).
    nlohmann::json Windows();
    nlohmann::json Window(const std::string& name);
    // A control anywhere below controls, by name; null if none.
    static const nlohmann::json* FindControl(const nlohmann::json& controls, const std::string& name);

    // Polls until the condition holds (true) or the program has gone (false).
    bool WaitUntil(const std::function<bool()>& condition);
    bool Running() { return child_.Running(); }
    // The exit code, once the program has ended.
    int WaitForExit();

private:
    std::string name_;
    ChildProcess child_;
    std::unique_ptr<desktop::AutomationClient> client_;
};

} // namespace zorvtest
