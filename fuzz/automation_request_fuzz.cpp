// libFuzzer target for automation requests: a line read as the socket reads it, handed to the requests
// of a headless screen as the dispatcher hands it (which answers any exception as an error). Requests
// that write files (screenshot) are left out, so that the fuzzer cannot write over anything.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/desktop/automation/automation_requests.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/machine.h"

namespace {

desktop::Screen& HeadlessScreen() {
    static desktop::Screen* screen = [] {
        char folder[] = "/tmp/zorv-fuzz-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        std::filesystem::create_directories(std::filesystem::path(folder) / "drive_c");
        ::setenv("ZORV_PREFIX", folder, 1);
        win::MachineEnvironmentChanged();
        win::SetProgramName("zorv795");
        desktop::Screen::Start(desktop::PresenterKind::Headless);
        return desktop::Screen::Current();
    }();
    return *screen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    desktop::Screen& screen = HeadlessScreen();
    nlohmann::json request =
        nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (request.is_discarded() || !request.is_object() ||
        request.value("cmd", nlohmann::json()) == "screenshot")
        return 0;
    try {
        desktop::GuiAnswer answer = desktop::HandleGuiRequest(screen, request);
        answer.answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
    }
    return 0;
}
