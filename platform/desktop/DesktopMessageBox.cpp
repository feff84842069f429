// MessageBoxA: the 8-bit texts widened through the code page.
#include "platform/desktop/DesktopMessageBox.h"

#include <string>

#include "platform/CodePage.h"

namespace {

// Shows an 8-bit message box by converting both texts to UTF-16 and passing them to MessageBoxW.
std::u16string widen(LPCSTR text) {
    if (!text)
        return {};
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::u16string out(static_cast<size_t>(units), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), units);
    out.resize(units > 0 ? units - 1 : 0);
    return out;
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    std::u16string wideText = widen(text), wideCaption = widen(caption);
    // `widen` makes null and empty texts alike, so null is tested on the original pointers and
    // passed on as null.
    return MessageBoxW(owner, text ? wideText.c_str() : nullptr, caption ? wideCaption.c_str() : nullptr,
                       style);
}
