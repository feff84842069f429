// The game menu and the quit box.
#include "game/shell/GameMenu.h"

#include "engine/core/LanguageTable.h"
#include "engine/gui/GuiManager.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/LanguageSelect.h"
#include "game/shell/LoadGame.h"
#include "game/shell/PuzzleMap.h"
#include "game/shell/SelectContinent.h"
#include "game/world/MainHero.h"
#include "game/world/SaveGame.h"
#include "game/world/Search.h"
#include "game/world/TimeSystem.h"

namespace {

// Pairs a child with its translation key, because the two often differ: "WeekEnd" is captioned
// from "End Of Week".
struct Caption {
    const char* child;
    const char* key;
};
constexpr Caption kCaptions[] = {
    {"NewContinent", "New Continent"},
    {"Title", "Game Menu"},
    {"Cancel", "Cancel"},
    {"WeekEnd", "End Of Week"},
    {"PuzzleMap", "Puzzle Solve"},
    {"Search", "Search Area"},
    {"Language", "- Language -"},
    {"Save", "Save Game"},
    {"Load", "Load Game"},
    {"Quit", "Quit"},
};

// Decides whether "NewContinent" is available, both when the menu loads and when the button is
// pressed.
bool isSailing() {
    return MainHero::instance().travelMode() == TravelMode::Water;
}

} // namespace

void openGameMenu() {
    CountedRef<GameForm> form = GameForm::current();
    // Without a current game form there is nothing to attach the pop-up to, so no menu opens.
    if (!form)
        return;
    CountedRef<GameMenuForm> menu = makeRef<GameMenuForm>();
    openPopup(menu, *form);
    menu->load("Menu");
}

void GameMenuForm::onLoaded() {
    for (const Caption& caption : kCaptions)
        captionChild(*this, caption.child, caption.key, "CC");
    if (CountedRef<Widget> newContinent = findChild("NewContinent"))
        newContinent->enable(isSailing());
}

// Drops the parent's reference, which may be the last; a caller that goes on using the menu must
// hold its own.
void GameMenuForm::close() {
    removeFromParent();
}

bool GameMenuForm::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return Widget::handleMessage(message);
    // Needed because close() may release the menu while this method is still running.
    CountedRef<Widget> self(this);
    NarrowString sender = message.senderName();
    if (sender == "Cancel") {
        close();
    } else if (sender == "NewContinent") {
        close();
        // Tested again at the press, since the button's enabled state was set only once, at
        // loading.
        if (isSailing())
            ShowSelectContinent();
    } else if (sender == "WeekEnd") {
        // The menu leaves before the week ends, so whatever that opens does not find it still on
        // the form.
        close();
        TimeSystem::instance().endWeekNow();
    } else if (sender == "PuzzleMap") {
        // The screen change drops the adventure form and the menu with it.
        openPuzzle();
    } else if (sender == "Search") {
        close();
        confirmSearch();
    } else if (sender == "Language") {
        close();
        showLanguageScreen();
    } else if (sender == "Save") {
        // Closed first, so the "Game saved" box does not open over the menu.
        close();
        saveGame();
        openMessageBox<InfoBox>(translate("Game saved"), "OK", "");
    } else if (sender == "Load") {
        showLoadGameScreen();
    } else if (sender == "Quit") {
        // The menu is not closed here; the program quits only through QuitConfirmBox, after "Yes".
        openMessageBox<QuitConfirmBox>(translate("Are you sure to quit game?"), "Yes,No", "");
    } else {
        // A button with a name not listed above is reported as unhandled.
        return false;
    }
    return true;
}

// Only "Yes" acts, and only when there is an application; both answers return false.
bool QuitConfirmBox::onButton(const NarrowString& button) {
    if (button == "Yes")
        if (GuiManager* application = guiManager())
            application->quit();
    return false;
}
