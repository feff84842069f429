// The town's form "Town": a new contract, the boat for rent, news of the castle the town watches,
// the town's spell and siege weapons, with the town's name and the hero's gold.
#pragma once

#include "game/world/GameForm.h"
#include "game/world/TownMapObj.h"

class TownForm : public GameForm {
public:
    explicit TownForm(const CountedRef<TownMapObj>& town) : m_town(town) {}

    // One of the units beyond the first five walks the square; the captions, then refresh.
    void onLoaded() override;
    // Every caption, with what the hero's gold, boat, spells and siege weapons allow.
    void refresh();
    // "Item1" to "Item5" after the standard buttons.
    bool handleMessage(GuiMessage& message) override;
    // A pen lift that nothing on the form takes leaves the town.
    bool onStylus(const StylusEvent& event) override;
    // Back to the adventure screen.
    bool onCancel() override;

    // Returns the rented boat, or rents one: the rent is paid only when a boat is put beside the
    // town; without the gold for it, the no-gold box.
    void toggleBoatRental();
    // The box about the castle the town watches, when it stands on the hero's continent.
    void gatherInformation();
    // One of the town's spells, when the hero may buy one.
    void buySpell();

    const CountedRef<TownMapObj>& town() const { return m_town; }

private:
    void buySiegeWeapons();
    void refreshBoat();
    void refreshSpell();
    void refreshSiegeWeapons();

    CountedRef<TownMapObj> m_town;
};

// "Rules.SiegeWeaponsCost" of the main configuration; 3000 without it.
int siegeWeaponsCost();
