// Screen: one full-screen page of the game; owns its root form while it is the active screen.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/gui/Keys.h"
#include "engine/gui/StylusEvent.h"
#include "engine/gui/Widget.h"

// Squared distances up to this from the press point do not start a drag.
constexpr int kDragThreshold = 64;

// Game screens are static objects that live until exit. Activation builds the root form and
// deactivation drops it; every call forwarded to the form holds a counted reference to it, so a
// handler that switches screens never runs on a freed form.
class Screen {
public:
    Screen() = default;
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Renders when a redraw was requested.
    virtual void idle();
    // The root form's tick; false without a root form.
    virtual bool tick();
    virtual void render();
    // On builds the root form; off drops it and purges the image cache, or, when a handler of the
    // form switched screens, purges once that input call or tick has returned.
    virtual void activate(bool on);
    // The drag-and-drop recogniser, then the root form.
    virtual bool onStylus(const StylusEvent& event);
    virtual bool onKey(KeyCode key, bool down);
    virtual bool onChar(char16_t c);
    // Builds the root form (normally by loading a form file).
    virtual CountedRef<Widget> createForm() = 0;

    const CountedRef<Widget>& rootForm() const { return m_rootForm; }

private:
    bool dragWhilePressed(const StylusEvent& event, const CountedRef<Widget>& form);
    bool dragWhileDragging(const StylusEvent& event, const CountedRef<Widget>& form);

    CountedRef<Widget> m_rootForm;
};
