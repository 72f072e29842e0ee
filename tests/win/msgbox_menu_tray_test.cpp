/*
 * Covers message boxes, the system menu and tray icons, with test functions standing in for the
 * user's clicks. A message box runs its own modal loop on the calling thread, so its answer comes
 * either from a second thread or from a queue filled beforehand. Menu choices and tray mouse
 * events come back to the window as messages, which the tests read from what the window received.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/win/icons.h"
#include "platform/win/menus.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/tray.h"
#include "platform/win/windows.h"
#include "tests/win/test_window.h"

using namespace win;

TEST(MessageBoxes, AnsweredWhileTheirModalLoopRuns) {
    zorvtest::TestWindow owner(WS_VISIBLE);
    // The answer comes from another thread once the box is open; meanwhile posted messages are served.
    PostMessageA(owner.hwnd(), WM_USER + 1, 0, 0);
    std::thread answerer([] {
        // The box opens on the main thread at some later moment, so this thread polls until it is
        // listed. If no box ever opened, the loop would not end.
        while (OpenMessageBoxes().empty())
            std::this_thread::yield();
        auto box = OpenMessageBoxes().back();
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP);
        // A refused answer leaves the box open. That is why the valid answer on the next line can
        // still succeed.
        EXPECT_FALSE(AnswerMessageBox(IDOK)) << "not a button of this box";
        EXPECT_TRUE(AnswerMessageBox(IDYES));
    });
    // Blocks here until the other thread answers. The message posted earlier is still waiting and
    // can only be dispatched by the box's own loop.
    int answer = MessageBoxA(owner.hwnd(), "Proceed?", "Warning", MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP);
    answerer.join();
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(owner.Count(WM_USER + 1), 1) << "the box's loop dispatched the posted message";
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd())) << "the owner is enabled again";
    EXPECT_TRUE(OpenMessageBoxes().empty());
}

TEST(MessageBoxes, QueuedAnswersAndTheirButtons) {
    ClearMessageBoxHistory();
    // Each call takes the next queued answer, so no second thread is needed: IDOK for the first
    // box, IDNO for the second and IDYES for the third.
    QueueMessageBoxAnswers({IDOK, IDNO, IDYES});
    EXPECT_EQ(MessageBoxA(nullptr, "a", "Info", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "b", "Info", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "c", "Error", MB_OK), 0) << "IDYES is no button of an OK box";
    auto history = MessageBoxHistory();
    // The third box is recorded as well, although its queued answer did not fit and the call
    // returned 0.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].first.text, "b");
    EXPECT_EQ(MessageBoxDefaultButton(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL), (std::vector{IDYES, IDNO, IDCANCEL}));
}

TEST(SystemMenu, OwnCopyAppendModifyAndChoose) {
    zorvtest::TestWindow window(WS_OVERLAPPEDWINDOW);
    HMENU menu = GetSystemMenu(window.hwnd(), FALSE);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetSystemMenu(window.hwnd(), FALSE), menu) << "the same copy each time";
    // The number of standard entries is measured, not assumed. Positions count from 0, so the
    // separator lands at defaults and the text entry at defaults + 1.
    int defaults = GetMenuItemCount(menu);
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, ""));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, 0x12345678, " Fenstersteuerung anzeigen"));
    // The entry was added as 0x12345678 but is found by 0x5678, its low 16 bits. The new flags
    // replace the old ones, so the check mark goes because MF_CHECKED is not repeated.
    ASSERT_TRUE(ModifyMenuA(menu, 0x5678, MF_BYCOMMAND | MF_STRING, 0x12345678, " Renamed"));
    auto entries = MenuEntries(menu);
    ASSERT_EQ(int(entries.size()), defaults + 2);
    EXPECT_EQ(entries.back().text, " Renamed");
    EXPECT_FALSE(entries.back().flags & MF_CHECKED);
    EXPECT_TRUE(ChooseSystemMenuEntry(window.hwnd(), defaults + 1));
    EXPECT_EQ(window.Received().back().message, WM_SYSCOMMAND);
    EXPECT_EQ(window.Received().back().wParam, 0x5678u) << "menu identifiers are 16 bits";
    EXPECT_FALSE(ChooseSystemMenuEntry(window.hwnd(), defaults)) << "a separator";
    // TRUE discards the window's changed menu and returns null. The next call with FALSE hands out
    // a menu with the standard entries again.
    EXPECT_EQ(GetSystemMenu(window.hwnd(), TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window.hwnd(), FALSE)), defaults) << "reverted";
    EXPECT_EQ(GetMenuItemCount(HMENU{0x999u}), -1);
}

TEST(SystemMenu, CloseEntryClosesTheWindow) {
    zorvtest::TestWindow window(WS_OVERLAPPEDWINDOW);
    auto entries = MenuEntries(GetSystemMenu(window.hwnd(), FALSE));
    auto close = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.id == SC_CLOSE; });
    ASSERT_NE(close, entries.end());
    // Copied first, because the choice below destroys the window and the handle is still needed to
    // ask about it.
    HWND hwnd = window.hwnd();
    ChooseSystemMenuEntry(hwnd, int(close - entries.begin()));
    EXPECT_FALSE(IsWindow(hwnd)) << "WM_CLOSE's default destroys the window";
}

TEST(Tray, IconsAndTheirMouseNotices) {
    zorvtest::TestWindow window;
    RegisterIconResource("MIXERICON", IconImage{2, 2, {0, 0, 0, 0}});
    // Registered in capitals and loaded in mixed case: resource names are matched without regard
    // to case.
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MixerIcon");
    ASSERT_TRUE(icon);
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window.hwnd();
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_USER + 102;
    data.hIcon = icon;
    std::snprintf(data.szTip, sizeof data.szTip, "%s", "Einstellungen für Zorv 7");
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data)) << "already there";
    ASSERT_EQ(TrayIcons().size(), 1u);
    EXPECT_EQ(TrayIcons()[0].tip, "Einstellungen für Zorv 7");
    ASSERT_TRUE(SendTrayMouse(window.hwnd(), 0, WM_LBUTTONDBLCLK));
    window.PumpUntilIdle();
    EXPECT_EQ(window.Received().back().message, WM_USER + 102u);
    EXPECT_EQ(window.Received().back().lParam, LPARAM(WM_LBUTTONDBLCLK));
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    // The first delete removed the icon, so a second one has nothing to remove and reports
    // failure.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &data));
    SetTrayRefusesIcons(true);
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));
    // Must be switched back, or the next add would fail for this reason and not for its wrong
    // cbSize. The icon was deleted before, so it is no duplicate either.
    SetTrayRefusesIcons(false);
    data.cbSize = 100;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(LoadIconA(GetModuleHandleA(nullptr), "NOSUCHICON"));
}
