// What the manager costs while it runs all day: the manager started on a temporary machine with four
// cards, either idle in the tray or with all four mixer windows open and metering, headless or drawn
// in its SDL window on an X server of its own (Xvfb); its CPU time over wall time, resident memory and
// wake-ups (context switches) measured from /proc, printed beside the goal of each figure.
//
//     manager_load [--drawn] [--idle] [--seconds N] [--signal SPEC]
//
// SPEC is what every card device plays (`card set N.signal.DEVICE=SPEC`; default `demo`).
//
// While metering it also prints, for information, what a bare thread costs on this machine that only
// sleeps and wakes as often as the manager's threads did: the part of the figure that is the
// machine's price of a wake-up (tens of microseconds on a paravirtualised VM), not the manager's work;
// drawn, also what that thread costs when it sends a small frame to the X server at each wake.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <xcb/xcb.h>

#include "bench/thread_cpu.h"
#include "platform/desktop/automation/automation_client.h"
#include "tests/support/child_process.h"
#include "tests/support/control_tree.h"
#include "tests/support/temp_machine.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The CPU time, context switches and resident memory of a process's threads.
struct Sample {
    double cpuSeconds = 0;
    long long switches = 0;
    long long rssKb = 0;
    Clock::time_point at;
};

long long StatusField(const std::filesystem::path& status, const std::string& key) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1));
    return 0;
}

Sample Measure(pid_t pid) {
    Sample s;
    s.at = Clock::now();
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    for (const auto& task : std::filesystem::directory_iterator(proc / "task")) {
        std::ifstream schedstat(task.path() / "schedstat"); // nanoseconds on a CPU first
        long long ns = 0;
        schedstat >> ns;
        s.cpuSeconds += double(ns) / 1e9;
        s.switches += StatusField(task.path() / "status", "voluntary_ctxt_switches") +
                      StatusField(task.path() / "status", "nonvoluntary_ctxt_switches");
    }
    s.rssKb = StatusField(proc / "status", "VmRSS");
    return s;
}

void Fail(const std::string& what) {
    std::cerr << "manager_load: " << what << "\n";
    std::exit(1);
}

void Zorvctl(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {std::string(ZORV_TEST_BIN_DIR) + "/zorvctl"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (zorvtest::RunToEnd(argv) != 0)
        Fail("zorvctl failed:" + [&] {
            std::string text;
            for (const auto& a : arguments)
                text += " " + a;
            return text;
        }());
}

desktop::AutomationClient Connect(zorvtest::ChildProcess& manager) {
    for (auto end = Clock::now() + std::chrono::seconds(60); Clock::now() < end;) {
        try {
            return desktop::AutomationClient::ForProgram("zorv795");
        } catch (const desktop::AutomationError&) {
            if (!manager.Running())
                Fail("the manager ended at start");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    Fail("the manager never listened on its automation socket");
    std::abort();
}

json Do(desktop::AutomationClient& client, const json& request) {
    json answer = client.Request(request);
    if (!answer.value("ok", false))
        Fail(request.dump() + " answered " + answer.dump());
    return answer;
}

// Opens a mixer window from the control window and makes sure its meters are shown.
void OpenMetering(desktop::AutomationClient& client, const std::string& box, const std::string& form) {
    Do(client, {{"cmd", "click"}, {"window", "MixControlWnd"}, {"control", box}});
    Do(client, {{"cmd", "idle"}});
    const json windows = Do(client, {{"cmd", "windows"}})["windows"];
    for (const json& window : windows)
        if (window["name"] == form) {
            const json* meters = zorvtest::FindControlIn(window["controls"], "chkPeakMeter");
            if (meters && !meters->value("checked", true))
                Do(client, {{"cmd", "click"}, {"window", form}, {"control", "chkPeakMeter"}});
            return;
        }
    Fail(form + " did not open");
}

struct XServer {
    std::unique_ptr<zorvtest::ChildProcess> process;
    std::string display;
};

// A program's path from PATH, or empty.
std::string FindInPath(const std::string& program) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
    for (std::string dir; std::getline(path, dir, ':');)
        if (std::filesystem::exists(std::filesystem::path(dir) / program))
            return (std::filesystem::path(dir) / program).string();
    return "";
}

XServer StartXServer() {
    XServer x;
    std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty())
        Fail("no Xvfb (scripts/deps.sh test installs it)");
    x.process = std::make_unique<zorvtest::ChildProcess>(
        std::vector<std::string>{xvfb, "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    std::string number = x.process->ReadLine();
    if (number.empty())
        Fail("Xvfb did not start");
    x.display = ":" + number;
    return x;
}

// CPU share of a thread that does nothing but wake `perSecond` times a second (and what `atWake`
// does each time), over a few seconds.
double WakeFloor(double perSecond, const std::function<void()>& atWake = {}) {
    const auto period = std::chrono::duration<double>(1.0 / perSecond);
    const int wakes = std::max(1, int(perSecond * 5));
    double cpu = zorvbench::ThreadCpuSeconds();
    const Clock::time_point start = Clock::now();
    for (int i = 1; i <= wakes; ++i) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period * i));
        if (atWake)
            atWake();
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100 * (zorvbench::ThreadCpuSeconds() - cpu) / wall;
}

// The same with a frame sent to the X server at each wake, as the drawn manager sends one per meter
// tick: five LED-sized images put into a window of its own and the connection flushed (the bytes
// hardly count; the system calls and the server's wake-up do). -1 when the server cannot be reached.
double WakeAndSendFloor(double perSecond, const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return -1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    xcb_flush(c);
    constexpr int kLedWidth = 16, kLedHeight = 6;
    std::vector<std::uint32_t> led(kLedWidth * kLedHeight);
    std::uint32_t colour = 0;
    double share = WakeFloor(perSecond, [&] {
        colour ^= 0x00FF00;
        std::fill(led.begin(), led.end(), colour);
        for (int column = 0; column < 5; ++column)
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kLedWidth, kLedHeight,
                          std::int16_t(column * 20), 10, 0, screen->root_depth,
                          std::uint32_t(led.size() * sizeof led[0]),
                          reinterpret_cast<const std::uint8_t*>(led.data()));
        xcb_flush(c);
    });
    xcb_disconnect(c);
    return share;
}

void Report(const std::string& what, double value, const std::string& unit, double goal) {
    std::printf("%-58s %10.3f %-5s goal <= %g %s%s\n", what.c_str(), value, unit.c_str(), goal, unit.c_str(),
                value <= goal ? "" : "   MISSED");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"The manager's CPU, memory and wake-ups, idle or metering four cards"};
    bool drawn = false, idle = false;
    int seconds = 20;
    std::string signal = "demo";
    app.add_flag("--drawn", drawn, "draw in the SDL window on an X server of its own (Xvfb)");
    app.add_flag("--idle", idle, "in the tray with no window open, instead of four windows metering");
    app.add_option("--seconds", seconds, "how long to measure")->check(CLI::PositiveNumber);
    app.add_option("--signal", signal, "what every card device plays: demo, L,R or file:PATH");
    CLI11_PARSE(app, argc, argv);
    if (signal.rfind("file:", 0) == 0)
        signal = "file:" + std::filesystem::absolute(signal.substr(5)).string();

    zorvtest::TempMachine machine;
    Zorvctl({"machine", "create", "--force", "--cards", "4"});
    std::vector<std::string> set = {"card", "set"};
    for (int card = 1; card <= 4; ++card)
        for (const char* device : {"analog_in", "digital_in", "analog_out", "digital_out"})
            set.push_back(std::to_string(card) + ".signal." + device + "=" + signal);
    Zorvctl(set);

    XServer x;
    std::vector<std::string> environment = {"ZORV_HEADLESS=1"};
    if (drawn) {
        x = StartXServer();
        environment = {"ZORV_HEADLESS=0", "DISPLAY=" + x.display};
    }
    zorvtest::ChildProcess manager({std::string(ZORV_TEST_BIN_DIR) + "/zorv795"}, environment);
    manager.CloseInput();
    desktop::AutomationClient client = Connect(manager);
    for (auto end = Clock::now() + std::chrono::seconds(60);;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        if (!Do(client, {{"cmd", "tray"}})["tray"].empty())
            break;
        if (Clock::now() > end)
            Fail("no tray icon");
    }
    if (!idle) {
        Do(client, {{"cmd", "tray_mouse"}, {"message", "dblclick"}});
        Do(client, {{"cmd", "idle"}});
        OpenMetering(client, "chkAnalogInputs", "frmAnalogInp");
        OpenMetering(client, "chkDigitalInputs", "frmDigInp");
        OpenMetering(client, "chkAnalogOutputs", "frmAnalogOut");
        OpenMetering(client, "chkDigitalOutputs", "frmDigOut");
    }
    std::this_thread::sleep_for(std::chrono::seconds(3)); // settled: windows drawn, timers running

    Sample before = Measure(manager.pid());
    Sample xBefore = drawn ? Measure(x.process->pid()) : Sample{};
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    Sample after = Measure(manager.pid());
    Sample xAfter = drawn ? Measure(x.process->pid()) : Sample{};
    double wall = std::chrono::duration<double>(after.at - before.at).count();

    const std::string how = std::string(drawn ? "drawn on Xvfb" : "headless") + ", " +
                            (idle ? "idle in the tray" : "4 windows metering 4 cards");
    std::printf("manager, %s, %d s, signal %s\n", how.c_str(), seconds, signal.c_str());
    if (idle) {
        Report("  wake-ups (context switches of all its threads)", double(after.switches - before.switches),
               "", 0);
    } else {
        Report("  CPU of the manager process", 100 * (after.cpuSeconds - before.cpuSeconds) / wall, "%",
               drawn ? 0.5 : 0.3);
        if (drawn)
            std::printf("  %-56s %10.3f %%\n", "CPU of the X server (Xvfb), for information",
                        100 * (xAfter.cpuSeconds - xBefore.cpuSeconds) / wall);
        const double wakesPerSecond = double(after.switches - before.switches) / wall;
        const std::string floor =
            "a bare thread waking as often (" + std::to_string(int(wakesPerSecond + 0.5)) + "/s)";
        std::printf("  %-56s %10.3f %%\n", floor.c_str(), WakeFloor(wakesPerSecond));
        if (drawn)
            std::printf("  %-56s %10.3f %%\n", "  and sending a small frame to Xvfb at each wake",
                        WakeAndSendFloor(wakesPerSecond, x.display));
    }
    Report("  resident memory", double(after.rssKb) / 1024, "MB", drawn ? 30 : 25);

    Do(client, {{"cmd", "broadcast"}, {"message", "endsession"}, {"ending", true}});
    manager.Wait();
    return 0;
}
