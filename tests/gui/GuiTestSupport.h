// Test widgets that record what reaches them, and a fixture that resets the GUI's globals.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/Renderer.h"
#include "engine/gui/Container.h"
#include "engine/gui/DragRecord.h"
#include "engine/gui/Keys.h"
#include "engine/gui/Widget.h"

// Every call that reaches a probe is appended to one shared log as "<name>:<call>".
using CallLog = std::vector<std::string>;

// Each override writes its log entry before deciding anything, so refused calls are recorded too.
// The answer then comes from the matching hook if one is set, otherwise from the plain flags.
class Probe : public Widget {
public:
    Probe(CallLog& log, const std::string& name, Rect bounds = {}) : m_log(log) {
        setName(name);
        setBounds(bounds);
    }

    void draw() override { m_log.push_back(name() + ":draw"); }
    bool onStylus(const StylusEvent& e) override {
        m_log.push_back(name() + ":stylus" + std::to_string(e.type));
        return onStylusHook ? onStylusHook(e) : handles;
    }
    bool onKey(KeyCode key, bool down) override {
        // Enter pressed on a probe named OK is logged as "OK:key2d", and its release as
        // "OK:key2u".
        m_log.push_back(name() + ":key" + std::to_string(key) + (down ? "d" : "u"));
        return onKeyHook ? onKeyHook(key, down) : handles;
    }
    bool onChar(char16_t c) override {
        // The character is logged by its numeric value, so 'A' reads "char65".
        m_log.push_back(name() + ":char" + std::to_string(int(c)));
        return handles;
    }
    bool handleMessage(GuiMessage& m) override {
        m_log.push_back(name() + ":msg " + m.name + " from " + m.senderName());
        return onMessageHook ? onMessageHook(m) : handles;
    }
    void tick() override {
        m_log.push_back(name() + ":tick");
        if (onTickHook)
            onTickHook();
    }
    bool startDrag(DragRecord& d) override {
        m_log.push_back(name() + ":startDrag");
        // Being draggable is not enough: the record must name this very probe, so one asked about
        // another widget's drag logs the call and refuses.
        return draggable && d.widget.get() == this;
    }
    bool onDrag(DragRecord&) override {
        m_log.push_back(name() + ":onDrag");
        return keepDragging;
    }
    void drop(DragRecord&) override {
        m_log.push_back(name() + ":drop");
        if (onDropHook)
            onDropHook();
    }

    bool handles = false;
    bool draggable = false;
    bool keepDragging = true;
    std::function<bool(const StylusEvent&)> onStylusHook;
    std::function<bool(KeyCode, bool)> onKeyHook;
    std::function<bool(GuiMessage&)> onMessageHook;
    std::function<void()> onTickHook;
    std::function<void()> onDropHook;

private:
    // Held by reference so that several probes write one ordered log, which must outlive them all.
    CallLog& m_log;
};

inline CountedRef<Probe> makeProbe(CallLog& log, const std::string& name, Rect bounds = {}) {
    return CountedRef<Probe>(new Probe(log, name, bounds));
}

// Resets the redraw flag, the GUI keys and the default colours around each test.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }

    // Runs both before and after a test, so it neither inherits state nor leaves any behind.
    static void resetGlobals() {
        setRedrawFlag(false);
        resetGuiKeys();
        resetDefaultColors();
        dragRecord().clear();
    }

    // Whether `body` requested a redraw.
    static bool redraws(const std::function<void()>& body) {
        // Clearing first keeps an earlier request from being counted; clearing again afterwards
        // keeps the body's own request from leaking out. A request pending before the call is
        // therefore lost.
        setRedrawFlag(false);
        body();
        bool requested = redrawFlag();
        setRedrawFlag(false);
        return requested;
    }

    CallLog log;
};
