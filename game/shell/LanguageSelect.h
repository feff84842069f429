// The language screen: the installed languages as radio buttons with the current one's flag;
// choosing one loads its texts and fonts at once.
#pragma once

#include <vector>

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

class LangSelScreen : public Screen {
public:
    // A LangSelForm loaded from the form "LangSel".
    CountedRef<Widget> createForm() override;
};

LangSelScreen& langSelScreen();
// Remembers the active screen and switches to the language screen.
void showLanguageScreen();

// The languages the screen lists: "English", then every other language section of the settings, in
// their order, whose own places hold its language file.
std::vector<NarrowString> installedLanguages();

class LangSelForm : public GameForm {
public:
    LangSelForm() = default;

    // "OK" returns; a language's button loads that language.
    bool handleMessage(GuiMessage& message) override;
    // The title, a button per listed language (at most four) and the current language's flag.
    void onLoaded() override;
    // Back to the screen it was opened from.
    bool onCancel() override;
};
