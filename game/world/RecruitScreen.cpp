// The recruit screen of dwellings.
#include "game/world/RecruitScreen.h"

#include "engine/gui/GuiManager.h"
#include "game/world/WarriorsForm.h"

// One static screen serves each dwelling in turn: open() stores the dwelling for createForm() to
// build the form from, and notes the active screen as the way back before switchScreen() makes
// this one active.
RecruitScreen& RecruitScreen::instance() {
    static RecruitScreen screen;
    return screen;
}

CountedRef<Widget> RecruitScreen::createForm() {
    CountedRef<WarriorsForm> form = makeRef<WarriorsForm>(m_dwelling);
    form->load("Warriors");
    return form;
}

void RecruitScreen::open(const CountedRef<RecruitDwelling>& dwelling) {
    m_dwelling = dwelling;
    GuiManager* gui = guiManager();
    m_returnScreen = gui ? gui->activeScreen() : nullptr;
    switchScreen(this);
}

void showWarriorsScreen(const CountedRef<RecruitDwelling>& dwelling) {
    RecruitScreen::instance().open(dwelling);
}
