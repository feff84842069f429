// A fixture for message boxes: the 320 x 240 offscreen screen of the form tests with the device's
// real default font, a device root of its own for test pictures and form files, and a game form.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/graphics/FontRegistry.h"
#include "game/world/MessageBoxForm.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/support/TempFolder.h"

// Every answer is logged as "<name>:<button>"; buttons listed in `keepOpen` answer true.
class RecordingBox : public MessageBoxForm {
public:
    RecordingBox(CallLog& log, std::string name, NarrowString keepOpen = {})
        : m_log(log), m_name(std::move(name)), m_keepOpen(std::move(keepOpen)) {}
    bool onButton(const NarrowString& button) override {
        m_log.push_back(m_name + ":" + button);
        if (onAnswer)
            onAnswer(button);
        return !m_keepOpen.empty() && button == m_keepOpen;
    }
    std::function<void(const NarrowString&)> onAnswer;

private:
    CallLog& m_log;
    std::string m_name;
    NarrowString m_keepOpen;
};

class MessageBoxTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        usePointer();
        platform::setDeviceRoot((root.path() / "root").string());
        std::filesystem::create_directories(root.path() / "root/Fonts");
        std::filesystem::copy_file(deviceDir() + "/Fonts/arial.fnm", root.path() / "root/Fonts/arial.fnm");
        registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
        loadFonts();
        font = defaultFont();
        setStandardFont(font);
        form = makeRef<GameForm>();
        form->setBounds({0, 0, 320, 240});
    }
    void TearDown() override {
        form.reset();
        GameForm::setCurrent(nullptr);
        clearFontRegistry();
        FormsTest::TearDown();
    }

    static std::string deviceDir() {
        const char* binary = std::getenv("ORVANE_BINARY_DIR");
        return std::string(binary ? binary : ".") + "/device";
    }
    // A picture of one colour named `name` ("Img\\Tall"), `w` x `h` as seen on the landscape screen.
    void putPicture(std::string name, int w, int h) const {
        std::replace(name.begin(), name.end(), '\\', '/');
        root.put(name + ".s16", solidS16File(h, w, 0x07E0));
    }

    CountedRef<RecordingBox> openBox(const std::string& name, const NarrowString& buttons,
                                     const WideString& text = u"Shall we?",
                                     const NarrowString& keepOpen = {}) {
        return openMessageBox<RecordingBox>(text, buttons, "", log, name, keepOpen);
    }
    static Rect boundsOf(MessageBoxForm& box, const NarrowString& child) {
        return box.findChild(child)->bounds();
    }
    bool esc() { return form->onKey(guiKeyCode(GuiKey::Esc), true); }
    bool isOpen(const Widget& box) const { return form->hasChild(&box); }

    testing_support::TempDeviceRoot root;
    CountedRef<GameForm> form;
};
