/*
 * Starts a program, connects to its automation socket and turns what a test asks into JSON
 * requests over that connection. Requests go through Ask, which drops the client at the first
 * AutomationError; from then on it gives null and the waits end early. Steps that wait poll in
 * WaitUntil, which is false both when the program goes and when the time runs out, the latter also
 * recorded as a test failure.
 */
#include "tests/support/running_program.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/control_tree.h"

namespace zorvtest {

using nlohmann::json;

namespace {

constexpr auto kPatience = std::chrono::seconds(120);
constexpr auto kPoll = std::chrono::milliseconds(10);

std::vector<std::string> HeadlessEnvironment(std::vector<std::string> environment) {
    environment.insert(environment.begin(), "ZORV_HEADLESS=1");
    return environment;
}

} // namespace

std::string BuildProgram(const std::string& name) {
    return std::string(ZORV_TEST_BIN_DIR) + "/" + name;
}

int Zorvctl(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {BuildProgram("zorvctl")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunToEnd(argv);
}

RunningProgram::RunningProgram(const std::string& name, const std::vector<std::string>& environment)
    : name_(name), child_({BuildProgram(name)}, HeadlessEnvironment(environment)) {
    child_.CloseInput();
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
        try {
            client_ =
                std::make_unique<desktop::AutomationClient>(desktop::AutomationClient::ForProgram(name));
            return;
        } catch (const desktop::AutomationError&) {
            // A failed connection is expected while the program is still starting, so only its end
            // stops the retries early; client_ then stays null and Ask gives null.
            if (!child_.Running())
                return;
            std::this_thread::sleep_for(kPoll);
        }
    }
    ADD_FAILURE() << name << " never listened on its automation socket";
}

json RunningProgram::Ask(const json& request) {
    if (!client_)
        return json();
    try {
        return client_->Request(request);
    } catch (const desktop::AutomationError&) {
        client_.reset(); // the program has gone
        return json();
    }
}

json RunningProgram::Do(const json& request) {
    json answer = Ask(request);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << request << " answered " << answer;
    return answer;
}

json RunningProgram::OpenBoxes() {
    json answer = Ask({{"cmd", "msgboxes"}});
    // A refused request and a program that has gone both count as no open box.
    return answer.is_object() && answer.value("ok", false) ? answer["msgboxes"] : json::array();
}

bool RunningProgram::WaitUntil(const std::function<bool()>& condition) {
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
        // The condition comes before the check for the program's end, so one that already holds
        // counts even when the program has just gone.
        if (condition())
            return true;
        if (!client_ || !child_.Running())
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << name_ << ": still waiting after " << kPatience.count() << " s";
    return false;
}

json RunningProgram::WaitForBox() {
    json box;
    WaitUntil([&] {
        json boxes = OpenBoxes();
        if (boxes.empty())
            return false;
        box = boxes.back();
        return true;
    });
    return box;
}

void RunningProgram::Answer(const std::string& button) {
    json boxes = OpenBoxes();
    ASSERT_FALSE(boxes.empty()) << "no box to answer";
    // The box is kept as JSON because the answer may bring up another one: the wait ends when no
    // box is open or the topmost one differs from it. A program that goes meanwhile also ends it,
    // as OpenBoxes then gives an empty array.
    json answered = boxes.back();
    json answer = Ask({{"cmd", "answer"}, {"button", button}});
    if (answer.is_null())
        return; // the answer ended the program before its reply got out
    ASSERT_TRUE(answer.value("ok", false)) << answer;
    WaitUntil([&] {
        boxes = OpenBoxes();
        return boxes.empty() || boxes.back() != answered;
    });
}

json RunningProgram::Windows() {
    json answer = Ask({{"cmd", "windows"}});
    return answer.is_object() ? answer.value("windows", json::array()) : json::array();
}

json RunningProgram::Window(const std::string& name) {
    for (const json& window : Windows())
        if (window["name"] == name)
            return window;
    return json();
}

const json* RunningProgram::FindControl(const json& controls, const std::string& name) {
    return FindControlIn(controls, name);
}

int RunningProgram::WaitForExit() {
    return child_.Wait();
}

} // namespace zorvtest
