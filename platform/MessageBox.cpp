// Message boxes: queued answers for the headless device, a backend hook for a windowed one.
#include "platform/MessageBox.h"

#include <cstdio>
#include <deque>
#include <string>

#include "platform/CodePage.h"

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

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    // Every box is also written to stderr, so a failure is readable in any log.
    std::fprintf(stderr, "[%s] %s\n", toLocal(caption).c_str(), toLocal(text).c_str());
    std::fflush(stderr);
    if (!answers().empty()) {
        int a = answers().front();
        answers().pop_front();
        return a;
    }
    if (g_backend)
        return g_backend(owner, text, caption, style);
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
