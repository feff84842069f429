// The castle screens' frame and the way back from them.
#include "game/world/CastleScreen.h"

#include "engine/gui/GuiManager.h"
#include "game/world/CastleMainForm.h"

namespace {

// Builds a castle screen's hall form with its first sub-form on top, and keeps the screen to go
// back to in one shared pointer.
Screen* s_returnScreen = nullptr;

} // namespace

CountedRef<Widget> CastleScreen::createForm() {
    CountedRef<CastleMainForm> form = makeRef<CastleMainForm>();
    form->load("CastleMain");
    form->pushSubForm(newSubForm());
    return form.get();
}

void showCastleScreen(CastleScreen& screen) {
    GuiManager* gui = guiManager();
    // Read before the switch, which replaces the active screen.
    s_returnScreen = gui ? gui->activeScreen() : nullptr;
    switchScreen(&screen);
}

Screen* castleReturnScreen() {
    return s_returnScreen;
}
