// Starting a new game: the hero selection screen ("SelectHero") and the new-game screen
// ("HeroParams") with the hero's name, the difficulty and the class's starting values.
#pragma once

#include "engine/core/Dispatcher.h"
#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

// One of the four classes the hero selection offers (a class a saved game names may be anything).
bool isHeroClass(const NarrowString& name);

class HeroSelectionScreen : public Screen {
public:
    // A SelectHeroForm loaded from the form "SelectHero".
    CountedRef<Widget> createForm() override;
};
HeroSelectionScreen& heroSelectionScreen();

class HeroParamsScreen : public Screen {
public:
    // A HeroParamsForm (random maps off) loaded from the form "HeroParams".
    CountedRef<Widget> createForm() override;
};
HeroParamsScreen& heroParamsScreen();

class SelectHeroForm : public GameForm {
public:
    // A class button gives the hero its class and sex and opens the new-game screen; "Exit" is
    // onCancel.
    bool handleMessage(GuiMessage& message) override;
    // The status line "Select your Hero" and the captions of the class buttons.
    void onLoaded() override;
    // Back to the start menu.
    bool onCancel() override;
};

class HeroParamsForm : public GameForm {
public:
    bool handleMessage(GuiMessage& message) override;
    // Portrait, texts, the hero's name in the edit, difficulty 1, then the refresh.
    void onLoaded() override;
    // Back to the hero selection.
    bool onCancel() override;

    bool randomMaps() const { return m_randomMaps; }
    // "Start Game" enabled exactly with a name; the difficulty columns from "HardLevels", the
    // chosen row highlighted.
    void refresh();

private:
    void toggleKeyboard();
    void enterNameByDialog();
    // The edit's text, cut to the longest name, becomes the hero's.
    void takeEditedName(Widget& edit);
    void startGame();
    void refreshColumn(const Dispatcher& levels, const char* key);

    bool m_randomMaps = false;
};
