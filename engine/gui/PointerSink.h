// PointerSink: the stylus receiver that hands stylus events to the active screen.
#pragma once

#include "engine/gui/StylusEvent.h"

// Constructing it makes it the one global pointer sink; destroying it clears that.
class PointerSink {
public:
    PointerSink();
    virtual ~PointerSink();
    PointerSink(const PointerSink&) = delete;
    PointerSink& operator=(const PointerSink&) = delete;

    // True: the device has a stylus.
    virtual bool hasPointer() const { return true; }
    // The active screen's answer; false without one.
    virtual bool onStylus(const StylusEvent& event);
};

PointerSink* pointerSink();

// True without a pointer sink or when it reports no pointer: only then do widgets draw a focus look
// and do "select" and "start" press a focused button.
bool isKeyboardMode();
