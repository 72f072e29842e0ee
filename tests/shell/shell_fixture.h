// The manager's forms in the test's process, on a machine with virtual cards: created as the start-up
// creates them, with stand-ins for the windows that the control window opens. Every message box is
// answered at once and recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "tests/shell/stand_in_window.h"
#include "tests/shell/stored_value.h"
#include "tests/support/card_machine.h"

namespace shelltest {

struct Box {
    std::string caption;
    std::string text;
    unsigned flags = 0;
    bool operator==(const Box&) const = default;
};
void PrintTo(const Box& box, std::ostream* out);

class ShellFixture : public ::testing::Test {
protected:
    explicit ShellFixture(int cards = 2);
    ~ShellFixture() override;

    // The three long-lived forms, in the start-up's order.
    void CreateForms();
    // Handles every message waiting now.
    void ProcessMessages() { vcl::Application->ProcessMessages(); }
    // The boxes shown so far.
    std::vector<Box> Boxes() const;
    // The DriverConfig calls in the trace, in order: their command and block.
    std::vector<std::pair<std::string, std::string>> ConfigCalls() const;

    zorvtest::CardMachine machine;
    Creation creation = Creation::Ready;

private:
    std::unique_ptr<vcl::TApplication> application_;
};

} // namespace shelltest
