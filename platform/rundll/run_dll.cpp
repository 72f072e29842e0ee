// A file that does not load or lacks the entry gets the system's error box, and nothing is called.
// This process has no screen of its own, so nobody could answer the box: it is answered at once with
// its only button and its text goes to stderr.
#include "platform/rundll/run_dll.h"

#include <cstdio>

#include "platform/rundll/command_line.h"
#include "platform/win/machine.h"
#include "platform/win/msgbox.h"
#include "platform/win/winmm_driver.h"

namespace rundll {

namespace {

constexpr const char* kCaption = "RUNDLL";
constexpr win::INT kShowDefault = 10;

int Fail(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kCaption, text.c_str());
    win::QueueMessageBoxAnswers({win::IDOK});
    win::MessageBoxA(nullptr, text.c_str(), kCaption, win::MB_OK | win::MB_ICONERROR);
    return 1;
}

} // namespace

int Run(int argc, char** argv) {
    win::RequireMachine("rundll");
    auto call = ParseCommandLine(argc > 1 ? argv[1] : "");
    if (!call)
        return 1; // nothing named: nothing to run
    std::string path = DriverPath(call->file);
    auto module = win::LoadDriverFile(path);
    if (!module)
        return Fail("Error loading " + path);
    win::RunDllEntry entry = module->Export(call->entry);
    if (!entry)
        return Fail("Missing entry: " + call->entry);
    entry(nullptr, nullptr, call->parameters.c_str(), kShowDefault);
    return 0;
}

} // namespace rundll
