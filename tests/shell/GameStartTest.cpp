// The game's start-up on the default data set: settings, renderer, window, start menu, input mapping.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "engine/graphics/RendererGDI.h"
#include "engine/graphics/RendererPDA.h"
#include "engine/gui/Form.h"
#include "engine/gui/Screen.h"
#include "platform/MessageBox.h"
#include "platform/Script.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Checks how the program gets from its path and settings file to a running start menu, and how
// window, pen and key input reach it afterwards. The fixture's SetUp builds the game's static
// objects but does not start it. Tests that need a running game therefore call start() themselves,
// after any change to the settings file, because start-up reads it. The dialog and input mapping
// tests work without a start.
TEST(GamePaths, SettingsFileAndProgramFolder) {
    // The folder keeps its closing separator, so a file name can be appended as it is; a bare file
    // name gives an empty folder. Just the last extension is swapped: "Orvane.v2.exe" becomes
    // "Orvane.v2.CFG".
    struct Case {
        const char16_t* program;
        const char16_t* settings;
        const char16_t* folder;
    } cases[] = {
        {u"\\Orvane.exe", u"\\Orvane.CFG", u"\\"},
        {u"\\Program Files\\Orvane\\Orvane.exe", u"\\Program Files\\Orvane\\Orvane.CFG",
         u"\\Program Files\\Orvane\\"},
        {u"\\Games\\Orvane.v2.exe", u"\\Games\\Orvane.v2.CFG", u"\\Games\\"},
        // Only the file name's extension is replaced; a name without one gets ".CFG" appended.
        {u"\\My.Games\\Orvane", u"\\My.Games\\Orvane.CFG", u"\\My.Games\\"},
        {u"\\Orvane", u"\\Orvane.CFG", u"\\"},
        {u"a/b.c/d", u"a/b.c/d.CFG", u"a/b.c/"},
        {u"Orvane.exe", u"Orvane.CFG", u""},
        {u"", u".CFG", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsPathOf(c.program), c.settings) << toNarrow(c.program);
        EXPECT_EQ(programFolderOf(c.program), c.folder) << toNarrow(c.program);
    }
}

using GameStartTest = GameRunTest;

// A dialog procedure is a plain function and can't capture, so it hands its findings to the test
// through these two strings.
std::u16string s_dialogLabel;
std::u16string s_dialogName;

// The way the new-game screen uses the dialog: label text at the start, the edit's text on OK.
INT_PTR nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // Setting the label and reading it back checks both directions at once.
        SetDlgItemTextW(dialog, kNameLabel, u"Enter Your Name");
        char16_t label[32] = {};
        GetDlgItemTextW(dialog, kNameLabel, label, 32);
        s_dialogLabel = label;
        return TRUE;
    }
    // The low word of wParam is the control's id. Cancel takes this path too, so it also
    // overwrites s_dialogName.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        char16_t name[64] = {};
        // The edit is read before EndDialog, while the dialog and its controls are sure to exist.
        GetDlgItemTextW(dialog, kNameEdit, name, 64);
        s_dialogName = name;
        // The id passed here becomes the return value of DialogBoxParamW.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    // FALSE leaves the message to the dialog manager's default handling.
    return FALSE;
}

TEST_F(GameStartTest, TheProgramsDialogAndIcon) {
    EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(101)), nullptr);
    std::vector<DWORD> icon = drawAppIcon(kIconSize);
    // Alpha is the top byte of a pixel: 0 is fully clear, 0xFF fully solid.
    EXPECT_EQ(icon.front() >> 24, 0u) << "rounded corners";
    // Pixels lie row by row, so this is column 16 of row 16.
    EXPECT_EQ(icon[16 * kIconSize + 16] >> 24, 0xFFu);
    // The answers must be queued first, because DialogBoxParamW returns only when the dialog has
    // ended.
    platform::queueDialogAnswer({{platform::DialogStep::Kind::SetText, kNameEdit, u"Alric", 0},
                                 {platform::DialogStep::Kind::Press, IDOK, u"", 0}});
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kNameDialog), nullptr, nameDialogProc, 0), IDOK);
    EXPECT_EQ(s_dialogLabel, u"Enter Your Name");
    EXPECT_EQ(s_dialogName, u"Alric");
    platform::queueDialogAnswer({{platform::DialogStep::Kind::Press, IDCANCEL, u"", 0}});
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kNameDialog), nullptr, nameDialogProc, 0), IDCANCEL);
}

TEST_F(GameStartTest, TheStartUpEndsOnTheStartMenu) {
    ASSERT_TRUE(start());
    EXPECT_EQ(appFolder(), u"\\");
    EXPECT_EQ(resourceRegistry().settingsPath, u"\\Orvane.CFG");
    EXPECT_EQ(currentFileOpener(), &game->fileOpener);
    EXPECT_EQ(mirrorDrawMode(), kDrawMirrorRows);
    EXPECT_TRUE(guiFlags() & kGuiFlagNoHover);
    EXPECT_EQ(defaultImageExtension(), ".s16");
    EXPECT_EQ(currentLanguageName(), "English");
    ASSERT_TRUE(rootDispatcher());
    EXPECT_TRUE(rootDispatcher()->findChild("Army")) << "ov.ini is read into the root";
    EXPECT_GT(unitDefCount(), 0);
    int terrains = 0;
    // isDefined adds 1 for each defined entry, so the sum is above 0 as soon as one terrain is
    // loaded.
    for (int n = 0; n < TerrainTable::kCount; ++n)
        terrains += TerrainTable::instance().isDefined(n);
    EXPECT_GT(terrains, 0) << "the terrain table is loaded";

    HWND window = app().window();
    EXPECT_EQ(FindWindowW(u"OrvaneGame", nullptr), window);
    char16_t title[16] = {};
    GetWindowTextW(window, title, 16);
    EXPECT_EQ(std::u16string(title), u"Orvane");
    EXPECT_EQ(mainWindow(), window);

    EXPECT_TRUE(isActiveScreen(&startMenuScreen()));
    CountedRef<GameForm> current = GameForm::current();
    // Guards the cast: the current form must be the start form and also the root form of the start
    // menu's screen, not a pop-up over it.
    ASSERT_NE(dynamic_cast<StartForm*>(current.get()), nullptr);
    EXPECT_EQ(current.get(), startMenuScreen().rootForm().get());

    // The settings had no screen size: the device's is added and written with the language load.
    EXPECT_EQ(getSetting("ScrWidth", ""), "240");
    EXPECT_EQ(getSetting("ScrHeight", ""), "320");
    // Read from the device's file, to prove the sizes were written out and not just held in
    // memory.
    std::string saved = device.get("Orvane.CFG");
    EXPECT_NE(saved.find("ScrWidth=240\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ScrHeight=320\r\n"), std::string::npos) << saved;
    EXPECT_EQ(configuredScreenSize(), (Size{240, 320}));
}

TEST_F(GameStartTest, TheWindowIsNeverErasedAndAPaintShowsTheLastFrame) {
    ASSERT_TRUE(start());
    HWND window = app().window();
    EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 0)
        << "handled: the default procedure would answer 1";
    // Counted before the paint, since start-up may have presented frames already.
    int presents = platform::presentCount();
    SendMessageW(window, WM_PAINT, 0, 0);
    EXPECT_EQ(platform::presentCount(), presents + 1);
}

TEST_F(GameStartTest, OnlyRendererGdiChoosesGdi) {
    // The value must match exactly: lower case or a trailing space falls back to the PDA renderer.
    struct Case {
        const char* value;
        bool gdi;
    } cases[] = {{"", false}, {"GDI", true}, {"gdi", false}, {"GDI ", false}, {"GAPI", false}};
    for (const Case& c : cases) {
        // The renderer is chosen during start-up, so each value needs a fresh game. The device
        // files survive a restart, and setSettingsLine replaces the value of the round before.
        restart();
        setSettingsLine("Renderer", c.value);
        ASSERT_TRUE(start()) << c.value;
        // Exactly one of the two renderers may exist after a start.
        EXPECT_EQ(RendererGDI::instance() != nullptr, c.gdi) << c.value;
        EXPECT_EQ(RendererPDA::instance() != nullptr, !c.gdi) << c.value;
        EXPECT_EQ(currentRenderer(), app().renderer());
    }
}

TEST_F(GameStartTest, TheConfiguredScreenSizeIsTheSettings) {
    // Both lines go in before start(), which would otherwise add the device's own 240 x 320.
    setSettingsLine("ScrWidth", "320");
    setSettingsLine("ScrHeight", "240");
    ASSERT_TRUE(start());
    EXPECT_EQ(configuredScreenSize(), (Size{320, 240}));
}

TEST_F(GameStartTest, NoTicksAndNoFramesWhileTheWindowIsInactive) {
    ASSERT_TRUE(start());
    // Shared by the steps through their reference captures; play() returns before it goes out of
    // scope.
    int presents = 0;
    auto credits = [] { return openCredits().size() == 1; };
    play({
        [&] {
            platform::headless::setHostFocus(false);
            // The 12 ticks pass before the next step, while the window has no focus.
            ticks(12);
        },
        [&] {
            EXPECT_FALSE(app().isActive());
            EXPECT_FALSE(credits()) << "no tick reached the start menu";
            presents = platform::presentCount();
            // A redraw request and a tap would each give the game a reason to draw, so an
            // unchanged count shows that both were held back.
            requestRedraw();
            platform::headless::tap(10, 10);
        },
        [&] {
            EXPECT_EQ(platform::presentCount(), presents) << "no frame while inactive";
            platform::headless::setHostFocus(true);
            // One tick is enough here, where 12 did nothing without the focus.
            ticks(1);
        },
        [&] {
            EXPECT_TRUE(app().isActive());
            EXPECT_TRUE(credits()) << "the first tick after activation opened the credits";
            EXPECT_GT(platform::presentCount(), presents);
        },
    });
}

TEST_F(GameStartTest, AMissingPackageAsksUntilTheScriptEndsThenTheOpenIsFatal) {
    std::string settings = device.get("Orvane.CFG");
    device.put("Orvane.CFG", "package=Missing.pak\n" + settings);
    std::string error;
    // The script holds a single answer and must be in place before start() meets the missing
    // package.
    ASSERT_TRUE(platform::runScriptText("answer RETRY\n", error)) << error;
    // The boxes' texts go to standard error, so the capture has to begin before the start.
    testing::internal::CaptureStderr();
    EXPECT_FATAL(start(), "Open error in \\Missing.pak");
    std::string boxes = testing::internal::GetCapturedStderr();
    // Two boxes: the first takes the scripted Retry and the open fails again; the second finds no
    // answer left and is cancelled.
    EXPECT_EQ(boxes, "[Cant create file] \\Missing.pak\n[Cant create file] \\Missing.pak\n")
        << "Retry from the script, then Cancel once the script has ended";
}

// A root form that records what reaches it.
class RecordingForm : public Form {
public:
    // Returning true reports the event as handled.
    bool onStylus(const StylusEvent& event) override {
        points.push_back({event.x, event.y});
        return true;
    }
    bool onKey(KeyCode key, bool down) override {
        keys.push_back({key, down});
        return true;
    }
    std::vector<Point> points;
    std::vector<std::pair<KeyCode, bool>> keys;
};

// Keeps its own reference to the form, so the test can read the records. `form` is empty until
// createForm has run, so the screen has to be made active before input is sent.
class RecordingScreen : public Screen {
public:
    CountedRef<Widget> createForm() override {
        form = makeRef<RecordingForm>();
        return form.get();
    }
    CountedRef<RecordingForm> form;
};

TEST_F(GameStartTest, StylusPointsAndKeysAsTheTurnedScreenMeansThem) {
    RecordingScreen screen;
    app().setActiveScreen(&screen);
    // start() is not called in this test, so the mode that the mapping depends on is set by hand.
    setScreenMode({240, 320}, 16, 0);
    // Sends the point through the game's pointer sink and returns what the form received last.
    auto stylus = [&](int x, int y) {
        StylusEvent e;
        e.type = kStylusDown;
        e.x = x;
        e.y = y;
        e.button = kButtonLeft;
        game->pointerSink.onStylus(e);
        return screen.form->points.back();
    };
    // Unflipped, device (x, y) becomes (319 - y, x): (10, 20) gives (299, 10). Flipped, it becomes
    // (y, 239 - x): (10, 20) gives (20, 229).
    struct Case {
        bool flip;
        Point device;
        Point logical;
    } cases[] = {
        {false, {0, 0}, {319, 0}}, {false, {239, 319}, {0, 239}}, {false, {10, 20}, {299, 10}},
        {true, {0, 0}, {0, 239}},  {true, {239, 319}, {319, 0}},  {true, {10, 20}, {20, 229}},
    };
    for (const Case& c : cases) {
        setScreenFlags(kFlipScreen, c.flip);
        EXPECT_EQ(stylus(c.device.x, c.device.y), c.logical)
            << c.flip << " " << c.device.x << "," << c.device.y;
    }
    // Every key, pressed and released, passes the turned-screen map before the screen sees it.
    const KeyCode home = keyCodeByName("Home"), pgDown = keyCodeByName("PgDown"), space = kKeySpace;
    // Flipping turns Home into PgDown for press and release alike, while Space stays the same. The
    // last round leaves the flag set; TearDown clears it through resetGameState.
    for (bool flip : {false, true}) {
        setScreenFlags(kFlipScreen, flip);
        // Drops the round before, since the whole list is compared.
        screen.form->keys.clear();
        app().onKey(home, true);
        app().onKey(home, false);
        app().onKey(space, true);
        KeyCode turned = flip ? pgDown : home;
        EXPECT_EQ(screen.form->keys,
                  (std::vector<std::pair<KeyCode, bool>>{{turned, true}, {turned, false}, {space, true}}))
            << flip;
    }
    // The screen is a local object and is gone before TearDown runs, so it must be detached here.
    app().setActiveScreen(nullptr);
}

} // namespace
