// A headless application written like the game's: main window, WinGuiManager, pointer sink, screens.
#pragma once

#include <functional>

#include "engine/gui/PointerSink.h"
#include "engine/gui/Screen.h"
#include "engine/gui/WinGuiManager.h"
#include "platform/Headless.h"
#include "platform/Window.h"
#include "tests/gui/GuiTestSupport.h"

// A screen whose root form comes from a function; counts how often it was built.
class FunctionScreen : public Screen {
public:
    explicit FunctionScreen(std::function<CountedRef<Widget>()> build) : m_build(std::move(build)) {}
    CountedRef<Widget> createForm() override {
        ++builds;
        return m_build();
    }
    int builds = 0;

private:
    std::function<CountedRef<Widget>()> m_build;
};

class TestApp : public WinGuiManager {};

// The engine's own sink: events reach the active screen as the messages carry them.
class TestSink : public PointerSink {};

// A stand-in for the game's sink: device stylus points become logical ones, as the game turns them.
class LandscapeSink : public PointerSink {
public:
    bool onStylus(const StylusEvent& e) override {
        StylusEvent logical = e;
        logical.x = 319 - e.y;
        logical.y = e.x;
        return PointerSink::onStylus(logical);
    }
};

inline LRESULT testAppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (winGuiManager() && winGuiManager()->handleMessage(window, message, wParam, lParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

class GuiAppTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::headless::reset();
        WNDCLASSW wc{};
        wc.lpfnWndProc = testAppWindowProc;
        wc.lpszClassName = u"OrvaneGuiTest";
        ASSERT_TRUE(RegisterClassW(&wc));
        window = CreateWindowExW(0, u"OrvaneGuiTest", u"Orvane", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        app.setWindow(nullptr, window);
        platform::headless::runUntilIdle();
    }
    void TearDown() override {
        app.setActiveScreen(nullptr);
        platform::headless::reset();
        GuiTest::TearDown();
    }

    TestApp app;
    TestSink sink;
    HWND window = nullptr;
};
