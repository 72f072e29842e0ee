// Runs the uninstaller in this process on a temporary machine. Message boxes are answered from a
// script as they open, as a person would answer them, and what the person sees is logged in order:
// "box <caption>", "action <lbAction's caption>" and "progress <position>" on each change.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/msgbox.h"
#include "tests/support/temp_machine.h"

namespace uninstalltest {

class UninstallerRun : public ::testing::Test {
protected:
    UninstallerRun();
    ~UninstallerRun() override;

    // The machine as the driver's setup leaves it, or without the driver.
    void MakeMachine(bool bare = false);
    // Runs the program; the boxes get these answers in order.
    void Run(std::vector<int> answers);
    // The restart requests recorded on the machine.
    std::vector<unsigned> RestartFlags() const;

    std::filesystem::path Windows() const { return machine.windows(); }
    std::filesystem::path Inf() const { return machine.windows() / "inf"; }

    zorvtest::TempMachine machine;
    std::vector<win::MessageBoxInfo> boxes;
    std::vector<std::string> log;

private:
    int NextAnswer(const win::MessageBoxInfo& box);

    std::deque<int> answers_;
    std::string caption_;
    int position_ = 0;
};

// The steps as a complete pass shows them, between the warning and the final box.
const std::vector<std::string>& AllSteps();

} // namespace uninstalltest
