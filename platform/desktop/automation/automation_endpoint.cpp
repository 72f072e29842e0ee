/*
 * Joins the socket server to the dispatcher, and the dispatcher to the current screen. The GUI
 * thread is looked up first, so without a screen the constructor throws before any socket exists.
 * The dispatcher must be built before the server, whose threads may call it at once.
 */
#include "platform/desktop/automation/automation_endpoint.h"

#include <stdexcept>

#include "platform/desktop/automation/automation_requests.h"
#include "platform/desktop/screen/screen.h"
#include "platform/win/machine.h"

namespace desktop {

namespace {

win::DWORD GuiThreadOfScreen() {
    Screen* screen = Screen::Current();
    if (!screen)
        throw std::runtime_error("automation needs a running screen");
    return screen->guiThread();
}

} // namespace

AutomationEndpoint::AutomationEndpoint()
    : dispatcher_(GuiThreadOfScreen(),
                  [](const nlohmann::json& request) {
                      // Looked up again for each request, as the screen may have stopped since the
                      // task was posted.
                      Screen* screen = Screen::Current();
                      return screen ? HandleGuiRequest(*screen, request)
                                    : GuiAnswer{ErrorAnswer("the screen has stopped"), {}};
                  }),
      server_(win::EnsureRunDir() / (win::ProgramName() + ".sock"),
              [this](const nlohmann::json& request, const std::atomic<bool>& stopping) {
                  return dispatcher_.Handle(request, stopping);
              }) {}

} // namespace desktop
