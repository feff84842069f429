// The start menu screen and its form.
#include "game/shell/StartMenu.h"

#include "engine/gui/GuiManager.h"
#include "game/shell/Credits.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/LanguageSelect.h"
#include "game/shell/LoadGame.h"
#include "game/shell/NewGameScreens.h"
#include "game/shell/Options.h"

namespace {

// Runs the start menu: one lasting screen object builds a new form on each request, and the form
// turns keys, button names and ticks into other screens or the end of the program. Keys and
// messages go to the base form first and are handled here only when it leaves them. A flag shared
// by all the forms of a run makes the credits open by themselves just once.
constexpr KeyCode kKeyZero = 40;

// The credits open by themselves once a run, at the first tick of the first start menu.
bool s_creditsShown = false;

} // namespace

CountedRef<Widget> StartMenuScreen::createForm() {
    CountedRef<StartForm> form = makeRef<StartForm>();
    form->load("Start");
    return form.get();
}

StartMenuScreen& startMenuScreen() {
    static StartMenuScreen s_screen;
    return s_screen;
}

void resetStartMenuCredits() {
    s_creditsShown = false;
}

bool StartForm::onKey(KeyCode key, bool down) {
    if (GameForm::onKey(key, down))
        return true;
    if (!down || key != kKeyZero)
        return false;
    showCredits(false);
    return true;
}

bool StartForm::handleMessage(GuiMessage& message) {
    if (GameForm::handleMessage(message))
        return true;
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Cred") {
        showCredits(false);
        return true;
    }
    if (sender == "Exit")
        return onCancel();
    if (sender == "New Game")
        switchScreen(&heroSelectionScreen());
    else if (sender == "Load Game")
        showLoadGameScreen();
    else if (sender == "Language")
        showLanguageScreen();
    else if (sender == "Options")
        showOptionsScreen();
    else
        return false;
    // Reached only after one of the four screen buttons matched; an unknown name has already
    // returned false and stays unhandled.
    return true;
}

void StartForm::tick() {
    // Holds the form so that the base tick below still has a live object if opening the credits
    // releases it.
    CountedRef<Widget> self(this);
    if (!s_creditsShown) {
        // Set before the credits open, so that a tick arriving during the call cannot open them a
        // second time.
        s_creditsShown = true;
        showCredits(true);
    }
    Container::tick();
}

bool StartForm::onCancel() {
    if (GuiManager* application = guiManager())
        application->quit();
    return true;
}

void StartForm::onLoaded() {
    captionWithNames(*this, {"Orvane", "New Game", "Load Game", "Cred", "Language", "Options", "Exit"}, "CC");
}
