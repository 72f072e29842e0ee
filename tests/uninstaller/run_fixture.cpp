/*
 * Records what the uninstaller shows while it runs inside the test and answers its boxes from a
 * queue. The constructor installs two observers, one for redrawn controls and one for message
 * boxes, and both append to the same log, which keeps their order relative to each other. A test
 * calls MakeMachine first and then Run, which loads the answers, resets the last seen caption and
 * position, and checks at the end that no answer is left.
 */
#include "tests/uninstaller/run_fixture.h"

#include "platform/vcl/observers.h"
#include "platform/vcl/progress_bar.h"
#include "platform/win/exit_windows.h"
#include "tools/zorvctl/machine_setup.h"
#include "uninstaller/program.h"

namespace uninstalltest {

UninstallerRun::UninstallerRun() {
    vcl::SetInvalidationObserver([this](const vcl::TControl& control, const vcl::TRect&) {
        // Controls are also invalidated without a new caption, so only a real change is logged.
        if (control.Name() == "lbAction" && control.Caption() != caption_) {
            caption_ = control.Caption();
            log.push_back("action " + caption_);
        }
        auto* bar = dynamic_cast<const vcl::TProgressBar*>(&control);
        if (bar && bar->Position() != position_) {
            position_ = bar->Position();
            log.push_back("progress " + std::to_string(position_));
        }
    });
    win::SetMessageBoxObserver({[this](const win::MessageBoxInfo& box) {
                                    boxes.push_back(box);
                                    log.push_back("box " + box.caption);
                                    win::AnswerMessageBox(NextAnswer(box));
                                },
                                {}});
}

int UninstallerRun::NextAnswer(const win::MessageBoxInfo& box) {
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected box: " << box.text;
        // The failure is recorded, but the box still gets an answer so that the run can end.
        return win::MessageBoxButtons(box.flags).back();
    }
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// The observers hold this fixture's address and must not outlive it.
UninstallerRun::~UninstallerRun() {
    vcl::SetInvalidationObserver({});
    win::SetMessageBoxObserver({});
}

void UninstallerRun::MakeMachine(bool bare) {
    // Empty text means success. A failed ASSERT leaves only this method; the test itself goes on.
    ASSERT_EQ(zorvctl::CreateMachine(machine.root(), {.cards = 1, .bare = bare, .force = true}), "");
}

void UninstallerRun::Run(std::vector<int> answers) {
    answers_.assign(answers.begin(), answers.end());
    // Starting values that are not logged when the window first draws them.
    caption_ = "lbAction";
    position_ = 0;
    uninstaller::RunUninstaller();
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left over";
}

std::vector<unsigned> UninstallerRun::RestartFlags() const {
    std::vector<unsigned> flags;
    for (const auto& request : win::ReadExitWindowsRequests())
        flags.push_back(request.flags);
    return flags;
}

const std::vector<std::string>& AllSteps() {
    static const std::vector<std::string> steps = {
        "action Updating registry ... ",
        "progress 20",
        "action Updating system.ini ... ",
        "progress 40",
        "action Updating control.ini ... ",
        "progress 60",
        "action Deleting common driver files ... ",
        "action Deleting private driver files ... ",
        "progress 80",
        "action Updating windows driver database ... ",
        "progress 100",
        "action Ready.",
    };
    return steps;
}

} // namespace uninstalltest
