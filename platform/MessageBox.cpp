// Message boxes: queued answers for the headless device, a backend hook for a windowed one.
#include "platform/MessageBox.h"

#include <cstdio>
#include <deque>
#include <string>

#include "platform/CodePage.h"
#include "platform/Headless.h"

namespace {

std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}

platform::MessageBoxBackend g_backend = nullptr;

std::string toLocal(LPCWSTR s) {
    std::string out;
    if (!s)
        return out;
    int n = WideCharToMultiByte(CP_ACP, 0, s, -1, nullptr, 0, nullptr, nullptr);
    out.resize(n);
    WideCharToMultiByte(CP_ACP, 0, s, -1, out.data(), n, nullptr, nullptr);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

bool takeAnswer(int& answer) {
    if (answers().empty())
        return false;
    answer = answers().front();
    answers().pop_front();
    return true;
}

int firstButton(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        return IDRETRY;
    case MB_YESNO:
        return IDYES;
    default:
        return IDOK;
    }
}

// The button that Esc stands for: Cancel, No for a Yes/No box, OK for a box with only OK.
int cancelButton(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// A script run never loops on a box: the box waits like any other input until the script answers it,
// and a script that has ended answers with the cancel button.
int waitForScriptAnswer(UINT style) {
    int answer = 0;
    while (!takeAnswer(answer)) {
        if (!platform::headless::waitInMessageBox())
            return cancelButton(style);
    }
    return answer;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    // Every box is also written to stderr, so a failure is readable in any log.
    std::fprintf(stderr, "[%s] %s\n", toLocal(caption).c_str(), toLocal(text).c_str());
    std::fflush(stderr);
    if (int answer = 0; takeAnswer(answer))
        return answer;
    if (g_backend)
        return g_backend(owner, text, caption, style);
    if (platform::headless::scriptRun())
        return waitForScriptAnswer(style);
    return firstButton(style);
}

namespace platform {

void queueMessageBoxAnswer(int answer) {
    answers().push_back(answer);
}
void clearMessageBoxAnswers() {
    answers().clear();
}
void setMessageBoxBackend(MessageBoxBackend backend) {
    g_backend = backend;
}

} // namespace platform
