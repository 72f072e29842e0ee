#include "tests/shell/shell_fixture.h"

#include <ostream>

#include "controls/register_controls.h"
#include "platform/win/icons.h"
#include "platform/win/msgbox.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "shell/resources.h"
#include "shell/startup.h"
#include "shell/main_form.h"

namespace shelltest {

void PrintTo(const Box& box, std::ostream* out) {
    *out << "{" << box.caption << ", " << box.text << ", " << box.flags << "}";
}

ShellFixture::ShellFixture(int cards) : machine(cards), application_(std::make_unique<vcl::TApplication>()) {
    controls::RegisterControlClasses();
    shell::RegisterManagerResources();
    RegisterStandIns(creation);
    vcl::Application->SetTitle("Zorv 7 Manager");
    win::ClearMessageBoxHistory();
    win::QueueMessageBoxAnswers(std::vector<int>(32, win::IDOK));
    shell::TerminateApp = false;
    shell::DriverLinkEnabled = 1;
    shell::MixerIcon = win::LoadIconA(win::GetModuleHandleA(nullptr), "MIXERICON");
}

ShellFixture::~ShellFixture() {
    // The application goes first, while the icon and the window pointers that its forms may use
    // are still valid.
    application_.reset();
    win::QueueMessageBoxAnswers({});
    win::DestroyIcon(shell::MixerIcon);
    shell::MixerIcon = {};
    shell::frmMain = nullptr;
    shell::AboutBox = nullptr;
    for (vcl::TForm** window :
         {&shell::AnalogInputsWindow, &shell::DigitalInputsWindow, &shell::AnalogOutputsWindow,
          &shell::DigitalOutputsWindow, &shell::SettingsDialog})
        *window = nullptr;
}

void ShellFixture::CreateForms() {
    vcl::Application->CreateForm(shell::frmMain);
    vcl::Application->CreateForm(shell::MixControlWnd);
    vcl::Application->CreateForm(shell::AboutBox);
}

std::vector<Box> ShellFixture::Boxes() const {
    std::vector<Box> boxes;
    for (const auto& [box, answer] : win::MessageBoxHistory())
        boxes.push_back({box.caption, box.text, box.flags});
    return boxes;
}

std::vector<std::pair<std::string, std::string>> ShellFixture::ConfigCalls() const {
    std::vector<std::pair<std::string, std::string>> calls;
    for (const auto& line : machine.TraceLines())
        if (line["op"] == "config")
            calls.emplace_back(line["command"], line["block"]);
    return calls;
}

} // namespace shelltest
