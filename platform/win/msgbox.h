// Message boxes. MessageBoxA is modal for the calling thread: it runs a message loop until the box is
// answered. Who answers is up to the screen: a person at the window, the automation socket, or a test
// that queued its answers. While a box is open its owner, caption, text and flags can be read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Returns the button chosen (IDOK ...), or 0 when the box could not be shown.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

struct MessageBoxInfo {
    int id; // unique within the process
    HWND owner;
    std::string caption;
    std::string text;
    UINT flags;
    DWORD threadId;
};

// The buttons a box offers, left to right, and the one chosen by Enter.
std::vector<int> MessageBoxButtons(UINT flags);
int MessageBoxDefaultButton(UINT flags);

// The open boxes, the topmost last.
std::vector<MessageBoxInfo> OpenMessageBoxes();

// Answers the topmost open box with a button it offers; false when there is no box or the button is
// not one of its buttons. Safe from any thread.
bool AnswerMessageBox(int button);

// The screen's part: told on the box's thread when a box opens and when it closes.
struct MessageBoxObserver {
    std::function<void(const MessageBoxInfo&)> opened;
    std::function<void(const MessageBoxInfo&, int answer)> closed;
};
void SetMessageBoxObserver(MessageBoxObserver observer);

// Tests: the next boxes are answered at once, in this order, without a modal loop. The queue may hold
// any buttons; one that a box does not offer fails that box's MessageBoxA (result 0).
void QueueMessageBoxAnswers(std::vector<int> answers);
// Every box shown so far in this process with the answer it got (tests read it).
std::vector<std::pair<MessageBoxInfo, int>> MessageBoxHistory();
void ClearMessageBoxHistory();

} // namespace win
