// The army view: the hero's five squad slots with each squad's animation, count, name and figures;
// opened from the adventure screen it also dismisses a squad, from a battle it only shows them.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"
#include "game/world/MessageBoxForm.h"

class ArmyScreen : public Screen {
public:
    // An ArmyForm loaded from the form "Army".
    CountedRef<Widget> createForm() override;
};

// The one army view, built on first use and kept to the end of the run.
ArmyScreen& armyScreen();

// Remembers the active screen to return to and shows the army view; `dismissing` allows the "Dism"
// buttons (the adventure screen's view; a battle's view only shows the squads).
void showArmyScreen(bool dismissing);
// Whether the view that is open (or was last opened) may dismiss squads.
bool armyDismissAllowed();

class ArmyForm : public GameForm {
public:
    // "Header" leaves; "Dism<digit>" asks to dismiss the squad of that slot when the view may.
    bool handleMessage(GuiMessage& message) override;
    // Captions the header, then fills the five slots.
    void onLoaded() override;
    // Back to the screen the view was opened from.
    bool onCancel() override;

    // Every slot's children from the hero's army as it is now.
    void refresh();

private:
    void showSquad(int slot);
    void showEmptySlot(int slot);
    void askToDismiss(int slot);
};

// "Are you sure to dismiss <UNIT> ?": "Yes" removes the squad of the slot from the hero's army and
// refreshes the army view the box was opened on (its parent).
class DismissBox : public MessageBoxForm {
public:
    explicit DismissBox(int slot) : m_slot(slot) {}

    bool onButton(const NarrowString& button) override;

private:
    int m_slot;
};
