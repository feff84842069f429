// The windowed backend: one SDL window that shows the display turned into landscape, with dialogs on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

class SdlBackend : public Backend {
public:
    // Opens the window (the picture scaled by `scale`); check `ready()`.
    explicit SdlBackend(int scale);
    ~SdlBackend() override;

    bool ready() const;
    const std::string& error() const;
    int scale() const;

    void present() override;
    bool waitForInput(int timeoutMs) override;
    void pollInput() override;
    bool deliversText() const override { return true; }
    void raiseWindow(HWND window) override;
    void minimizeWindow(HWND window) override;
    void dialogsChanged() override;

    // The window's pixels as 0xAARRGGBB, row by row (tests).
    bool readWindow(std::vector<std::uint32_t>& pixels, int& width, int& height);
    int raiseCount() const;
    std::string windowTitle() const;
    // Shows a message box in the window and waits for its answer.
    int messageBox(LPCWSTR text, LPCWSTR caption, UINT style);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The virtual key of an SDL key code, or 0. Without NumLock the keypad gives the keys printed
// beside its digits (Home, Up, PgUp, ...), as a desktop keyboard does; the game steers with those.
unsigned int virtualKeyOfSdlKey(int sdlKey, bool numLock = true);

} // namespace platform
