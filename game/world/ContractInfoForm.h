// The contract information: the villain under contract, his portrait and his description, opened
// from the adventure screen's contract icon.
#pragma once

#include "engine/gui/PopupForm.h"
#include "game/world/Villain.h"

class ContractInfoForm : public ClosablePopupForm {
public:
    // The villain of the hero's contract (fatal "Invalid number of Villain = %d" for one the game
    // lacks) in "View", "Info1" and "Info2".
    void onLoaded() override;
    // "OK" closes the pop-up.
    bool handleMessage(GuiMessage& message) override;
};

// Over the current game form: the contract information, or without a contract the box "No contract
// selected".
void showContractInfo();
// Makes showContractInfo the world's seam of the contract information (the villain-finding spell's).
void registerContractInfo();

// The villain in a contract form: his portrait animation in "View", his description in "Info1" and his
// features and crimes in "Info2", both justified from the top left.
void showVillainInContractForm(Form& form, const Villain& villain);
