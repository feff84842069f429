// The screens of the two gate lists: each builds a fresh list form from the world when it opens.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/TownsListForm.h"

class GateListScreen : public Screen {
public:
    // The screen's list form, loaded from the form "TownsList".
    CountedRef<Widget> createForm() override;
    virtual CountedRef<TownsListForm> newListForm() const = 0;
};

class TownGateScreen : public GateListScreen {
public:
    CountedRef<TownsListForm> newListForm() const override;
};

class CastleGateScreen : public GateListScreen {
public:
    CountedRef<TownsListForm> newListForm() const override;
};

// The two screens, each built on first use and kept for the whole run.
TownGateScreen& townGateScreen();
CastleGateScreen& castleGateScreen();

// Make the list of the visited towns, or of the visited castles, the active screen.
void showTownGateList();
void showCastleGateList();
