// The interface between the simulated handheld and what shows it: the headless device or a window.
#pragma once

#include "platform/Types.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // The display memory changed.
    virtual void present() {}
    // Called when the queue is empty and the program waits: brings in host input as messages and
    // returns true, or returns false when no input will ever come (the device is switched off).
    // `timeoutMs` is how long to wait for input before the next timer (-1: no timer).
    virtual bool waitForInput(int timeoutMs) = 0;
    // Host events that a program's own loop must see even while it only peeks.
    virtual void pollInput() {}
    // Key messages of this backend come with their characters as separate text input, so
    // TranslateMessage must not make characters of printable keys.
    virtual bool deliversText() const { return false; }
    // A window was brought to the front (also at the request of a second instance).
    virtual void raiseWindow(HWND) {}
    // The program minimised a top-level window.
    virtual void minimizeWindow(HWND) {}
    // A dialog or message box opened, changed or closed.
    virtual void dialogsChanged() {}
};

// The backend in use; the headless one unless another was installed. Not owned.
Backend& backend();
void setBackend(Backend* backend);

} // namespace platform

namespace platform {

// What backends ask of the queue.
bool nextTimerDue(DWORD* due); // when the next timer is due (now, when one is overdue)
bool queueEmpty();
bool quitPosted();

} // namespace platform
