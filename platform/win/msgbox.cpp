/*
 * Shows modal message boxes by keeping a process-wide list of open boxes and running a nested
 * message loop for each on its calling thread. MessageBoxA adds its box, tells the observer, and
 * pumps messages until AnswerMessageBox stores an answer or a quit arrives. The state shared
 * between threads is guarded by boxesMutex, which is released before observers or window
 * procedures run, so these may call back into this code.
 */
#include "platform/win/msgbox.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/win/errors.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"

namespace win {

namespace {

struct OpenBox {
    MessageBoxInfo info;
    // 0 means not answered yet; button identifiers start at 1.
    int answer = 0;
};

std::mutex boxesMutex;
std::vector<std::shared_ptr<OpenBox>> openBoxes;
std::deque<int> queuedAnswers;
std::vector<std::pair<MessageBoxInfo, int>> history;
MessageBoxObserver observer;
int nextBoxId = 1;

bool Offers(UINT flags, int button) {
    auto buttons = MessageBoxButtons(flags);
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

} // namespace

std::vector<int> MessageBoxButtons(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultButton(UINT flags) {
    auto buttons = MessageBoxButtons(flags);
    // MB_DEFBUTTON2 (0x100) gives index 1, which is IDCANCEL for MB_OKCANCEL; an index beyond the
    // buttons falls back to the first.
    size_t index = (flags & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    auto box = std::make_shared<OpenBox>();
    box->info =
        MessageBoxInfo{0, owner, caption ? caption : "Error", text ? text : "", flags, GetCurrentThreadId()};
    MessageBoxObserver notify;
    {
        std::lock_guard lock(boxesMutex);
        box->info.id = nextBoxId++;
        // A queued answer is used up and recorded without opening the box, so the observer hears
        // nothing.
        if (!queuedAnswers.empty()) {
            int answer = queuedAnswers.front();
            queuedAnswers.pop_front();
            answer = Offers(flags, answer) ? answer : 0;
            history.emplace_back(box->info, answer);
            return answer;
        }
        openBoxes.push_back(box);
        notify = observer;
    }
    if (notify.opened)
        notify.opened(box->info);

    // The owner takes no input while its box is open.
    bool disabledOwner = owner && !EnableWindow(owner, FALSE);
    MSG msg;
    bool quit = false;
    for (;;) {
        {
            std::lock_guard lock(boxesMutex);
            if (box->answer)
                break;
        }
        // Without a filter window GetMessageA cannot return -1 here, so this means WM_QUIT.
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Enabled again only if this call disabled it, so a nested box with the same owner leaves it
    // disabled until the outer one closes.
    if (disabledOwner)
        EnableWindow(owner, TRUE);
    // On a quit, a box without IDCANCEL gets its last button: MB_YESNO yields IDNO.
    int answer;
    {
        std::lock_guard lock(boxesMutex);
        openBoxes.erase(std::remove(openBoxes.begin(), openBoxes.end(), box), openBoxes.end());
        // A quit request ends the box as its cancel button would, and goes on to the outer loop.
        answer = quit ? (Offers(flags, IDCANCEL) ? IDCANCEL : MessageBoxButtons(flags).back()) : box->answer;
        history.emplace_back(box->info, answer);
        notify = observer;
    }
    // GetMessageA has used up the quit flag; posting it again lets the outer loop end too.
    if (quit)
        PostQuitMessage(int(msg.wParam));
    if (notify.closed)
        notify.closed(box->info, answer);
    return answer;
}

std::vector<MessageBoxInfo> OpenMessageBoxes() {
    std::lock_guard lock(boxesMutex);
    std::vector<MessageBoxInfo> list;
    for (const auto& box : openBoxes)
        list.push_back(box->info);
    return list;
}

bool AnswerMessageBox(int button) {
    DWORD thread;
    {
        std::lock_guard lock(boxesMutex);
        if (openBoxes.empty() || !Offers(openBoxes.back()->info.flags, button))
            return false;
        // Stored before the task is posted, so the box's loop finds it on its next pass.
        openBoxes.back()->answer = button;
        thread = openBoxes.back()->info.threadId;
    }
    PostThreadTask(thread, [] {}); // wakes the box's loop
    return true;
}

void SetMessageBoxObserver(MessageBoxObserver newObserver) {
    std::lock_guard lock(boxesMutex);
    observer = std::move(newObserver);
}

void QueueMessageBoxAnswers(std::vector<int> answers) {
    std::lock_guard lock(boxesMutex);
    // Replaces answers still waiting rather than adding to them.
    queuedAnswers.assign(answers.begin(), answers.end());
}

std::vector<std::pair<MessageBoxInfo, int>> MessageBoxHistory() {
    std::lock_guard lock(boxesMutex);
    return history;
}

void ClearMessageBoxHistory() {
    std::lock_guard lock(boxesMutex);
    history.clear();
}

} // namespace win
