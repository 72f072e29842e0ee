#include "tests/uninstaller/running_uninstaller.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace uninstalltest {

using nlohmann::json;

namespace {

// Waiting is by polling; the limit only keeps a broken program from hanging the test run.
constexpr auto kPatience = std::chrono::seconds(120);
constexpr auto kPoll = std::chrono::milliseconds(10);

const json* FindControl(const json& controls, const std::string& name) {
    for (const json& control : controls) {
        if (control["name"] == name)
            return &control;
        if (const json* found = FindControl(control["children"], name))
            return found;
    }
    return nullptr;
}

} // namespace

RunningUninstaller::RunningUninstaller() : child_({ZORV7UI_PROGRAM}, {"ZORV_HEADLESS=1"}) {
    child_.CloseInput();
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
        try {
            client_ =
                std::make_unique<desktop::AutomationClient>(desktop::AutomationClient::ForProgram("zorv7ui"));
            return;
        } catch (const desktop::AutomationError&) {
            if (!child_.Running())
                break;
            std::this_thread::sleep_for(kPoll);
        }
    }
    ADD_FAILURE() << "zorv7ui never listened on its automation socket";
}

json RunningUninstaller::Ask(const json& request) {
    if (!client_)
        return json();
    try {
        return client_->Request(request);
    } catch (const desktop::AutomationError&) {
        client_.reset(); // the program has ended
        return json();
    }
}

json RunningUninstaller::OpenBoxes() {
    json answer = Ask({{"cmd", "msgboxes"}});
    return answer.is_object() && answer.value("ok", false) ? answer["msgboxes"] : json::array();
}

json RunningUninstaller::WaitForBox() {
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
        json boxes = OpenBoxes();
        if (!boxes.empty())
            return boxes.back();
        if (!client_ || !child_.Running())
            return {};
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << "no box opened";
    return {};
}

void RunningUninstaller::Answer(const std::string& button) {
    json boxes = OpenBoxes();
    ASSERT_FALSE(boxes.empty()) << "no box to answer";
    json answered = boxes.back();
    json answer = Ask({{"cmd", "answer"}, {"button", button}});
    if (answer.is_null())
        return; // the answer ended the program before its reply got out
    ASSERT_TRUE(answer.value("ok", false)) << answer;
    for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
        boxes = OpenBoxes();
        if (boxes.empty() || boxes.back() != answered)
            return;
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << "the box stayed open";
}

std::optional<Progress> RunningUninstaller::ProgressWindow() {
    json answer = Ask({{"cmd", "windows"}});
    if (!answer.is_object())
        return std::nullopt;
    for (const json& window : answer.value("windows", json::array())) {
        if (window["name"] != "frmMain")
            continue;
        const json* action = FindControl(window["controls"], "lbAction");
        const json* bar = FindControl(window["controls"], "ProgressBar");
        if (action && bar)
            return Progress{(*action)["caption"], (*bar)["position"]};
    }
    return std::nullopt;
}

void CreateMachine(bool bare) {
    std::vector<std::string> argv = {ZORVCTL_PROGRAM, "machine", "create", "--force"};
    if (bare)
        argv.push_back("--bare");
    ASSERT_EQ(RunToEnd(argv), 0);
}

} // namespace uninstalltest
