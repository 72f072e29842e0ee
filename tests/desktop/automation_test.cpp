/*
 * Drives the program's automation server over its Unix socket, where each request and each answer
 * is one line of JSON, and checks the effects in the answers, in the messages a test window
 * recorded and in the pixels of screenshots. The client's side usually runs in the body given to
 * WithClient, and the window's record is read after it. Tests that send input often end that body
 * with an idle request, so that posted messages are handled before the record is read. Message box
 * tests start their own client thread, because MessageBoxA holds the calling thread until the box
 * is answered.
 */
#include <atomic>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "platform/desktop/automation/automation_server.h"
#include "platform/desktop/paint/message_box_view.h"
#include "platform/desktop/paint/window_frame.h"
#include "platform/win/menus.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"
#include "tests/desktop/pixels.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/win/test_window.h"

using namespace desktop;
using namespace win;
using nlohmann::json;

namespace {

// The window covers x 100 to 339 and y 80 to 239 of an 800 by 600 screen; the fixed coordinates in
// the tests depend on this.
class AutomationTest : public zorvtest::ScreenFixture {
protected:
    AutomationTest() {
        MoveWindow(window.hwnd(), 100, 80, 240, 160, TRUE);
        ShowWindow(window.hwnd(), SW_SHOW);
    }
    // In screen coordinates, and worked out from the window's present place, so a test that moves
    // the window has to ask again.
    Rect Client() { return LayoutFrame(ViewOfWindow(window.hwnd())).client; }
    // Keeps the order of arrival, so tests can compare whole sequences. A kind listed twice would
    // add its messages twice.
    std::vector<UINT> Messages(std::initializer_list<UINT> kinds) {
        std::vector<UINT> out;
        for (const auto& m : window.Received())
            for (UINT k : kinds)
                if (m.message == k)
                    out.push_back(m.message);
        return out;
    }

    zorvtest::TestWindow window{WS_OVERLAPPEDWINDOW};
};

TEST_F(AutomationTest, TheSocketIsTheProgramsAndOnlyItsOwnersToUse) {
    struct stat info {};
    ASSERT_EQ(::stat(socketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask leaves only the permission bits: read and write for the owner, nothing for the
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(socketPath(), AutomationClient::SocketPath("zorv795"));
}

TEST_F(AutomationTest, WindowsListsTheTopLevelWindowsFrontToBack) {
    zorvtest::TestWindow hidden(WS_POPUP);
    SetWindowTextA(hidden.hwnd(), "hidden one");
    // Put at the bottom so that the expected order is certain. Hidden windows are listed as well,
    // marked as not visible.
    SetWindowPos(hidden.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    json answer;
    WithClient([&] { answer = Ask({{"cmd", "windows"}}); });
    ASSERT_TRUE(answer["ok"]) << answer;
    const json& list = answer["windows"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["hwnd"], window.hwnd().value);
    EXPECT_EQ(list[0]["class"], "ZorvTestWindow");
    EXPECT_EQ(list[0]["caption"], "test");
    // Left, top, width and height, not the right and bottom edges that a RECT holds.
    EXPECT_EQ(list[0]["rect"], json::array({100, 80, 240, 160}));
    EXPECT_EQ(list[0]["visible"], true);
    EXPECT_EQ(list[0]["active"], true);
    EXPECT_EQ(list[0]["topmost"], false);
    EXPECT_EQ(list[0]["controls"], json::array());
    EXPECT_EQ(list[1]["caption"], "hidden one");
    EXPECT_EQ(list[1]["visible"], false);
    EXPECT_EQ(list[1]["active"], false);
}

TEST_F(AutomationTest, BadRequestsAreAnsweredWithAnErrorAndTheProgramGoesOn) {
    // The error is only a part of the expected text. Columns run from 0 to 799, so x 800 is the
    // first one off the screen, and a number sent as a string is refused. A window may be given by
    // caption or by handle. The advance request fails here because this program does not run on
    // the manual clock.
    struct Case {
        std::string line;
        std::string error;
    } cases[] = {
        {"{not json", "malformed JSON"},
        {"[1,2]", "JSON object"},
        {"{}", "\"cmd\""},
        {R"({"cmd":"fly"})", "unknown command"},
        {R"({"cmd":"close","window":"no such window"})", "no window named"},
        {R"({"cmd":"close","window":12345})", "no window with hwnd"},
        {R"({"cmd":"click","x":-1,"y":5})", "off the screen"},
        {R"({"cmd":"click","x":800,"y":5})", "off the screen"},
        {R"({"cmd":"click","x":"10","y":5})", "\"x\""},
        {R"({"cmd":"click","window":"test","control":"chkNothing"})", "no control"},
        {R"({"cmd":"key","key":"F13"})", "unknown key"},
        {R"({"cmd":"mouse","action":"hover","x":1,"y":1})", "\"action\""},
        {R"({"cmd":"answer","button":"ok"})", "no message box"},
        {R"({"cmd":"answer","button":"maybe"})", "unknown button"},
        {R"({"cmd":"advance","ms":10})", "manual clock"},
        {R"({"cmd":"screenshot"})", "\"path\""},
        {R"({"cmd":"screenshot","path":"/nonexistent/dir/x.png"})", "cannot write"},
        {R"({"cmd":"syscommand","window":"test","index":99})", "no entry 99"},
        {R"({"cmd":"tray_mouse","message":"dblclick"})", "no icon"},
        {R"({"cmd":"broadcast","message":"reboot"})", "\"message\""},
    };
    WithClient([&] {
        // One connection carries all the bad lines, so an error must not end it: the next line
        // still needs its answer.
        zorvtest::RawSocket socket(socketPath());
        for (const auto& c : cases) {
            socket.Send(c.line + "\n");
            json answer = json::parse(socket.ReadLine(), nullptr, false);
            EXPECT_EQ(answer["ok"], false) << c.line;
            EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
                << c.line << " -> " << answer;
        }
        EXPECT_EQ(Ask({{"cmd", "windows"}})["ok"], true);
    });
}

// The first client leaves in the middle of a line, the second without reading its two answers.
// Each socket is destroyed at the end of its block, before the final request is made.
TEST_F(AutomationTest, AClientThatGoesAwayMidRequestCostsNothing) {
    WithClient([&] {
        {
            zorvtest::RawSocket half(socketPath());
            half.Send(R"({"cmd":"wind)");
        }
        {
            zorvtest::RawSocket noReader(socketPath());
            noReader.Send(R"({"cmd":"windows"})"
                          "\n"
                          R"({"cmd":"tray"})"
                          "\n");
        }
        json answer = Ask({{"cmd", "windows"}});
        EXPECT_EQ(answer["ok"], true);
        EXPECT_EQ(answer["windows"].size(), 1u);
    });
}

TEST_F(AutomationTest, AFloodOfRequestsIsAnsweredInOrderAndAnOverlongLineEndsTheConnection) {
    constexpr int kRequests = 300;
    WithClient([&] {
        zorvtest::RawSocket socket(socketPath());
        std::string flood;
        // Even numbers are malformed and odd ones valid, so the alternating results show that no
        // answer was lost or moved. They go out in one write, which makes the server split the
        // lines itself.
        for (int i = 0; i < kRequests; ++i)
            flood += i % 2 ? R"({"cmd":"tray"})"
                             "\n"
                           : "{oops\n";
        socket.Send(flood);
        for (int i = 0; i < kRequests; ++i) {
            json answer = json::parse(socket.ReadLine(), nullptr, false);
            ASSERT_EQ(answer["ok"], i % 2 == 1) << i;
        }
        // No newline follows, so the server has to refuse the line by its length without waiting
        // for its end. The empty read after the error means that the connection is closed.
        socket.Send(std::string(AutomationServer::kMaxLine + 10, 'x'));
        EXPECT_NE(socket.ReadLine().find("too long"), std::string::npos);
        EXPECT_EQ(socket.ReadLine(), "");
        EXPECT_EQ(Ask({{"cmd", "tray"}})["ok"], true);
    });
}

// Several megabytes on one line, a client that leaves while its answers are being written, and a hundred
// clients at once: each is dealt with, and the next request is answered.
TEST_F(AutomationTest, AbuseLeavesTheProgramAnswering) {
    constexpr int kCrowd = 100;
    WithClient([&] {
        {
            zorvtest::RawSocket huge(socketPath());
            // About 4.2 million bytes, again with no end of line.
            huge.Send(R"({"cmd":")" + std::string(4 << 20, 'x'));
            EXPECT_NE(huge.ReadLine().find("too long"), std::string::npos);
            EXPECT_EQ(huge.ReadLine(), "") << "the connection ends after an overlong line";
        }
        {
            zorvtest::RawSocket leaver(socketPath());
            std::string requests;
            // Two hundred answers are asked for and none is read, so the server meets a closed
            // connection while it still has some to write.
            for (int i = 0; i < 200; ++i)
                requests += R"({"cmd":"windows"})"
                            "\n";
            leaver.Send(requests);
        }
        std::vector<std::unique_ptr<zorvtest::RawSocket>> crowd;
        for (int i = 0; i < kCrowd; ++i) {
            crowd.push_back(std::make_unique<zorvtest::RawSocket>(socketPath()));
            crowd.back()->Send(R"({"cmd":"tray"})"
                               "\n");
        }
        // How many of the hundred are served depends on timing and on the connection limit, so
        // only the sum is fixed, together with at least one real answer.
        int answered = 0, turnedAway = 0;
        for (auto& client : crowd) {
            json answer = json::parse(client->ReadLine(), nullptr, false);
            if (answer.value("ok", false))
                ++answered;
            else if (answer.value("error", "").find("too many connections") != std::string::npos)
                ++turnedAway;
        }
        EXPECT_EQ(answered + turnedAway, kCrowd) << "every client got an answer or was turned away";
        EXPECT_GE(answered, 1);
        // The crowd leaves first, so the last request does not have to compete with it for a
        // connection.
        crowd.clear();
        EXPECT_EQ(Ask({{"cmd", "windows"}})["ok"], true);
    });
}

TEST_F(AutomationTest, ConnectionsBeyondTheLimitAreTurnedAway) {
    WithClient([&] {
        std::vector<std::unique_ptr<AutomationClient>> clients;
        for (size_t i = 0; i < AutomationServer::kMaxConnections; ++i) {
            clients.push_back(std::make_unique<AutomationClient>(socketPath()));
            // The answer proves that the server has taken this connection on before the next one
            // is opened. The vector keeps them all open, so the limit is reached exactly.
            EXPECT_EQ(clients.back()->Request({{"cmd", "tray"}})["ok"], true);
        }
        zorvtest::RawSocket extra(socketPath());
        // The extra client sends nothing: the refusal comes on connecting. The first client's
        // request afterwards shows that those already connected are not affected.
        EXPECT_NE(extra.ReadLine().find("too many connections"), std::string::npos);
        EXPECT_EQ(clients.front()->Request({{"cmd", "tray"}})["ok"], true);
    });
}

TEST_F(AutomationTest, ClicksInTheClientAreaArePostedWithClientCoordinates) {
    Rect client = Client();
    WithClient([&] {
        EXPECT_EQ(Ask({{"cmd", "click"}, {"x", client.x + 10}, {"y", client.y + 20}})["ok"], true);
        EXPECT_EQ(Ask({{"cmd", "dblclick"}, {"x", client.x + 30}, {"y", client.y + 5}})["ok"], true);
        EXPECT_EQ(Ask({{"cmd", "idle"}})["ok"], true);
    });
    auto mouse = Messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
    // The click gives the first down and up. The double click gives four messages, with
    // WM_LBUTTONDBLCLK standing in place of its second down.
    EXPECT_EQ(mouse, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    for (const auto& m : window.Received())
        if (m.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(LOWORD(WPARAM(m.lParam)), 10);
            EXPECT_EQ(HIWORD(WPARAM(m.lParam)), 20);
            EXPECT_EQ(m.wParam, MK_LBUTTON);
            // Only the first press belongs to the click at 10, 20; the next one is the start of
            // the double click at 30, 5.
            break;
        }
}

// The press captures the mouse, so the move to 700, 500, far outside the window, and the release
// there must still reach it, in its own client coordinates.
TEST_F(AutomationTest, ADragKeepsTheMouseWithTheWindowWhereItWentDown) {
    Rect client = Client();
    WithClient([&] {
        Ask({{"cmd", "mouse"}, {"action", "down"}, {"x", client.x + 5}, {"y", client.y + 5}});
        Ask({{"cmd", "mouse"}, {"action", "move"}, {"x", 700}, {"y", 500}});
        Ask({{"cmd", "mouse"}, {"action", "up"}, {"x", 700}, {"y", 500}});
        Ask({{"cmd", "idle"}});
    });
    const MSG* move = nullptr;
    for (const auto& m : window.Received())
        if (m.message == WM_MOUSEMOVE)
            move = &m;
    ASSERT_NE(move, nullptr);
    // Each half of lParam is a signed 16-bit number, since a captured pointer may also lie left of
    // or above the client area.
    EXPECT_EQ(std::int16_t(LOWORD(WPARAM(move->lParam))), 700 - client.x);
    EXPECT_EQ(move->wParam, MK_LBUTTON);
    EXPECT_EQ(Messages({WM_LBUTTONUP}).size(), 1u);
}

// The press at 150, 90 is on the caption, and the pointer then moves by 30 and 20, so the window
// goes from 100, 80 to 130, 100. The caption is not client area, hence no WM_LBUTTONDOWN.
TEST_F(AutomationTest, DraggingTheCaptionMovesTheWindow) {
    WithClient([&] {
        Ask({{"cmd", "mouse"}, {"action", "down"}, {"x", 150}, {"y", 90}});
        Ask({{"cmd", "mouse"}, {"action", "move"}, {"x", 180}, {"y", 110}});
        Ask({{"cmd", "mouse"}, {"action", "up"}, {"x", 180}, {"y", 110}});
    });
    RECT r{};
    GetWindowRect(window.hwnd(), &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 100);
    EXPECT_TRUE(Messages({WM_LBUTTONDOWN}).empty());
}

TEST_F(AutomationTest, TheCloseBoxAndCloseBothSendTheCloseCommand) {
    int closes = 0;
    window.OnMessage(WM_SYSCOMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
        // Windows uses the low four bits of a system command internally, so they are masked off
        // before the comparison. The handler returns 0 without closing anything, which leaves the
        // window there for the second request.
        closes += (w & 0xFFF0) == SC_CLOSE;
        return 0;
    });
    Point box = LayoutFrame(ViewOfWindow(window.hwnd())).closeBox.Center();
    WithClient([&] {
        EXPECT_EQ(Ask({{"cmd", "click"}, {"x", box.x}, {"y", box.y}})["ok"], true);
        EXPECT_EQ(Ask({{"cmd", "close"}, {"window", "test"}})["ok"], true);
        Ask({{"cmd", "idle"}});
    });
    EXPECT_EQ(closes, 2);
}

TEST_F(AutomationTest, TheSystemMenuIsListedAndItsEntriesChosen) {
    AppendMenuA(GetSystemMenu(window.hwnd(), FALSE), MF_SEPARATOR, 0, nullptr);
    // System commands are compared without their low four bits, so an entry of one's own needs an
    // id with those bits clear, as 0x0120 has.
    AppendMenuA(GetSystemMenu(window.hwnd(), FALSE), MF_STRING | MF_CHECKED, 0x0120, " Extra");
    std::vector<WPARAM> commands;
    window.OnMessage(WM_SYSCOMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
        commands.push_back(w);
        return 0;
    });
    json entries;
    WithClient([&] {
        entries = Ask({{"cmd", "sysmenu"}, {"window", window.hwnd().value}})["entries"];
        // Keeps last - 1 from going below zero if the menu came back empty.
        ASSERT_GE(entries.size(), 2u);
        int last = int(entries.size()) - 1;
        // This index is the separator, which can't be chosen. That the command list ends up with
        // one entry shows that the refused request sent nothing.
        EXPECT_EQ(Ask({{"cmd", "syscommand"}, {"window", "test"}, {"index", last - 1}})["ok"], false);
        EXPECT_EQ(Ask({{"cmd", "syscommand"}, {"window", "test"}, {"index", last}})["ok"], true);
        Ask({{"cmd", "idle"}});
    });
    EXPECT_EQ(entries.back()["text"], " Extra");
    EXPECT_EQ(entries.back()["checked"], true);
    EXPECT_EQ(entries[entries.size() - 2]["separator"], true);
    EXPECT_EQ(commands, (std::vector<WPARAM>{0x0120}));
}

// The requests name no window: the keys go to the active one, which is the fixture's.
TEST_F(AutomationTest, KeysGoToTheActiveWindow) {
    WithClient([&] {
        EXPECT_EQ(Ask({{"cmd", "key"}, {"key", "Tab"}})["ok"], true);
        EXPECT_EQ(Ask({{"cmd", "key"}, {"key", "Down"}})["ok"], true);
        Ask({{"cmd", "idle"}});
    });
    std::vector<WPARAM> downs;
    for (const auto& m : window.Received())
        if (m.message == WM_KEYDOWN)
            downs.push_back(m.wParam);
    EXPECT_EQ(downs, (std::vector<WPARAM>{VK_TAB, VK_DOWN}));
}

TEST_F(AutomationTest, PagingAndListKeysReachTheWindowAsTheirVirtualKeys) {
    WithClient([&] {
        for (const char* key : {"Home", "End", "PageUp", "PageDown", "F4"})
            EXPECT_EQ(Ask({{"cmd", "key"}, {"key", key}})["ok"], true) << key;
        // F5 is refused and must not reach the window either, so the list below has five keys, not
        // six. PageUp and PageDown arrive as VK_PRIOR and VK_NEXT.
        EXPECT_EQ(Ask({{"cmd", "key"}, {"key", "F5"}})["ok"], false);
        Ask({{"cmd", "idle"}});
    });
    std::vector<WPARAM> downs;
    for (const auto& m : window.Received())
        if (m.message == WM_KEYDOWN)
            downs.push_back(m.wParam);
    EXPECT_EQ(downs, (std::vector<WPARAM>{VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_F4}));
}

// The icon's id comes back in wParam and the mouse message in lParam. The request sends the
// double-click message alone, while a double click on the taskbar brings down, up, double click
// and up, which makes five notices.
TEST_F(AutomationTest, ATrayDoubleClickReachesTheIconsWindowAsItsCallbackMessage) {
    constexpr UINT kTrayNotify = WM_USER + 102;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window.hwnd();
    data.uID = 7;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kTrayNotify;
    std::snprintf(data.szTip, sizeof data.szTip, "Einstellungen");
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    // The scene must be brought up to date first, or the new icon would have no place on the
    // taskbar to aim at.
    screen().compositor().Update();
    Point icon = screen().compositor().scene().taskbar.icons.at(0).rect.Center();
    json tray;
    WithClient([&] {
        tray = Ask({{"cmd", "tray"}});
        EXPECT_EQ(Ask({{"cmd", "tray_mouse"}, {"message", "dblclick"}})["ok"], true);
        // A person double-clicking the icon on the taskbar.
        EXPECT_EQ(Ask({{"cmd", "dblclick"}, {"x", icon.x}, {"y", icon.y}})["ok"], true);
        Ask({{"cmd", "idle"}});
    });
    Shell_NotifyIconA(NIM_DELETE, &data);
    EXPECT_EQ(tray["tray"],
              json::array({{{"hwnd", window.hwnd().value}, {"id", 7}, {"tip", "Einstellungen"}}}));
    std::vector<LPARAM> notices;
    for (const auto& m : window.Received())
        if (m.message == kTrayNotify) {
            EXPECT_EQ(m.wParam, 7u);
            notices.push_back(m.lParam);
        }
    EXPECT_EQ(notices, (std::vector<LPARAM>{WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                            WM_LBUTTONUP}));
}

TEST_F(AutomationTest, AMessageBoxIsAnsweredThroughTheSocketWhileItsLoopRuns) {
    std::atomic<bool> shown{false};
    json boxes;
    std::string shot = (machine_.root() / "box.png").string();
    int answer = 0;
    std::thread client([&] {
        // The client holds back until the box's loop is running; a request sent earlier could find
        // no box to answer.
        while (!shown)
            std::this_thread::yield();
        boxes = Ask({{"cmd", "msgboxes"}});
        EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"path", shot}})["ok"], true);
        // A Yes/No box has no Cancel button, so this is refused and the box stays open for the
        // next answer.
        EXPECT_EQ(Ask({{"cmd", "answer"}, {"button", "cancel"}})["ok"], false);
        EXPECT_EQ(Ask({{"cmd", "answer"}, {"button", "no"}})["ok"], true);
    });
    // Queued before the box opens and run by the box's own message loop, so the flag is set only
    // once that loop is turning.
    PostThreadTask(GetCurrentThreadId(), [&] { shown = true; });
    answer = MessageBoxA(window.hwnd(), "Karte entfernen?", "Zorv 7 Warnung", MB_YESNO | MB_ICONQUESTION);
    // The box can return before the client has finished, so the join comes before boxes and the
    // screenshot are read.
    client.join();
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(boxes["msgboxes"].size(), 1u);
    const json& box = boxes["msgboxes"][0];
    EXPECT_EQ(box["caption"], "Zorv 7 Warnung");
    EXPECT_EQ(box["text"], "Karte entfernen?");
    EXPECT_EQ(box["owner"], window.hwnd().value);
    EXPECT_EQ(box["buttons"], json::array({"yes", "no"}));
    // The box on the screen: its caption bar active, its default button framed in black.
    MessageBoxInfo info{0, window.hwnd(), box["caption"], box["text"], box["flags"], 0};
    // The same layout function and the same screen size as on the screen, so the points to check
    // follow from the box's text and buttons instead of being fixed numbers.
    MessageBoxView view = LayoutMessageBox(info, 800, 600);
    zorvtest::PngImage png(shot);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.At(view.frame.caption.x + 40, view.frame.caption.y + 2), colors::kActiveCaption);
    EXPECT_EQ(png.At(view.buttons[0].rect.x, view.buttons[0].rect.y + 5), colors::kDkShadow);
    EXPECT_EQ(png.At(view.buttons[1].rect.x, view.buttons[1].rect.y + 5), colors::kBtnHighlight);
}

json KeyRequest(const char* key) {
    return json{{"cmd", "key"}, {"key", key}};
}

// A click on the topmost box's first button, where the screen shows it.
json ClickFirstBoxButton() {
    MessageBoxView view = LayoutMessageBox(OpenMessageBoxes().back(), 800, 600);
    Point at = view.buttons[0].rect.Center();
    return json{{"cmd", "click"}, {"x", at.x}, {"y", at.y}};
}

TEST_F(AutomationTest, AMessageBoxTakesKeysAndClicksAsFromAPerson) {
    // Enter presses the default button, here the second, No. Tab moves from Yes to No and Space
    // presses it. Escape means Cancel where there is such a button, and OK in a box that has only
    // OK.
    struct Case {
        UINT flags;
        std::vector<std::function<json()>> inputs; // sent once the box is open
        int answer;
    } cases[] = {
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {[] { return KeyRequest("Enter"); }}, IDNO},
        {MB_YESNOCANCEL, {[] { return KeyRequest("Tab"); }, [] { return KeyRequest("Space"); }}, IDNO},
        {MB_OKCANCEL, {[] { return KeyRequest("Escape"); }}, IDCANCEL},
        {MB_OK, {[] { return KeyRequest("Escape"); }}, IDOK},
        {MB_YESNO, {ClickFirstBoxButton}, IDYES},
    };
    for (const auto& c : cases) {
        // A new flag for each box; one left set from the turn before would let the client send its
        // input too early. The client is joined within the turn, because its thread refers to the
        // flag and to the case.
        std::atomic<bool> shown{false};
        std::thread client([&] {
            while (!shown)
                std::this_thread::yield();
            for (const auto& input : c.inputs) {
                EXPECT_EQ(Ask(input())["ok"], true);
            }
        });
        PostThreadTask(GetCurrentThreadId(), [&] { shown = true; });
        int answer = MessageBoxA(window.hwnd(), "Text", "Caption", c.flags);
        client.join();
        EXPECT_EQ(answer, c.answer) << std::hex << c.flags;
    }
}

TEST_F(AutomationTest, BroadcastsReachEveryWindowAndCollectTheirAnswers) {
    DWORD devnode = 0, size = 0, type = 0;
    // Starts at 7 so that the 0 expected from the end message can't be mistaken for a handler that
    // was never called.
    WPARAM event = 0, ending = 7;
    window.OnMessage(WM_DEVICECHANGE, [&](WPARAM w, LPARAM l) -> LRESULT {
        event = w;
        // The values are copied out here because the record behind lParam is only sure to exist
        // during the call. It consists of DWORDs: the size first, then the type, and the device
        // node as the fourth, which fits a size of 4 x 4 = 16 bytes.
        auto* record = reinterpret_cast<const DWORD*>(l);
        size = record[0];
        type = record[1];
        devnode = record[3];
        return 1;
    });
    window.OnMessage(WM_QUERYENDSESSION, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    window.OnMessage(WM_ENDSESSION, [&](WPARAM w, LPARAM) -> LRESULT {
        ending = w;
        return 0;
    });
    json removal, query;
    WithClient([&] {
        removal = Ask({{"cmd", "broadcast"}, {"message", "queryremove"}, {"devnode", 0x470000}});
        query = Ask({{"cmd", "broadcast"}, {"message", "queryendsession"}});
        Ask({{"cmd", "broadcast"}, {"message", "endsession"}, {"ending", false}});
    });
    EXPECT_EQ(event, 0x8001u);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(type, 1u);
    EXPECT_EQ(devnode, 0x470000u);
    EXPECT_EQ(ending, 0u);
    // The result is what the window's handler returned, listed beside its handle. The query below
    // likewise brings back the 0 with which the window objects to the end of the session.
    EXPECT_EQ(removal["answers"], json::array({{{"hwnd", window.hwnd().value}, {"result", 1}}}));
    EXPECT_EQ(query["answers"][0]["result"], 0);
}

// Each handled message posts the next until 200 have run. Waiting only for the messages already
// queued when the request arrives would return after the first few.
TEST_F(AutomationTest, IdleWaitsForMessagesThatHandlersPostInTurn) {
    constexpr int kChain = 200;
    std::atomic<int> handled{0};
    window.OnMessage(WM_USER, [&](WPARAM, LPARAM) -> LRESULT {
        if (++handled < kChain)
            PostMessageA(window.hwnd(), WM_USER, 0, 0);
        return 0;
    });
    int seen = 0;
    WithClient([&] {
        PostMessageA(window.hwnd(), WM_USER, 0, 0);
        EXPECT_EQ(Ask({{"cmd", "idle"}})["ok"], true);
        // Taken inside the body, straight after the answer, because messages handled later would
        // hide an idle that returned too soon.
        seen = handled;
    });
    EXPECT_EQ(seen, kChain);
}

TEST_F(AutomationTest, AScreenshotShowsTheWindowInTheClassicLook) {
    std::string whole = (machine_.root() / "screen.png").string();
    std::string one = (machine_.root() / "window.png").string();
    WithClient([&] {
        EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"path", whole}})["ok"], true);
        EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"path", one}, {"window", "test"}})["ok"], true);
    });
    zorvtest::PngImage screenPng(whole), windowPng(one);
    ASSERT_TRUE(screenPng.ok());
    ASSERT_TRUE(windowPng.ok());
    EXPECT_EQ(screenPng.width(), 800);
    EXPECT_EQ(screenPng.height(), 600);
    FrameLayout layout = LayoutFrame(ViewOfWindow(window.hwnd()));
    // The window's left edge is x 100 and its last column 100 + 240 - 1 = 339, so these points
    // cross the frame line by line from both sides. The taskbar takes the rows from 572 to 599.
    struct Probe {
        Point at;
        Rgb color;
    } probes[] = {
        {{5, 5}, colors::kDesktop},
        {{100, 150}, colors::kLight},        // sizing frame: outer line
        {{101, 150}, colors::kBtnHighlight}, // inner line
        {{339, 150}, colors::kDkShadow},     // right outer line
        {{338, 150}, colors::kBtnShadow},
        {{layout.caption.x + 60, layout.caption.y + 3}, colors::kActiveCaption},
        {{layout.client.x + 50, layout.client.y + 50}, colors::kBtnFace},
        {{400, 599}, colors::kBtnFace}, // taskbar
        {{400, 572}, colors::kLight},   // its top line
    };
    for (const auto& p : probes)
        EXPECT_EQ(screenPng.At(p.at.x, p.at.y), p.color) << p.at.x << "," << p.at.y;
    EXPECT_EQ(windowPng.width(), 240);
    EXPECT_EQ(windowPng.height(), 160);
    // The picture of a single window starts at its own corner: 0, 70 here is the point 100, 150 of
    // the whole screen and must have the same colour.
    EXPECT_EQ(windowPng.At(0, 70), colors::kLight);
    EXPECT_EQ(windowPng.At(60, 7), colors::kActiveCaption);
}

} // namespace
