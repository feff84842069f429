// The contract choice a town offers: the five cheapest villains at large, one shown at a time with
// his portrait and description; "OK" takes his contract, "Cancel" drops the one held.
#pragma once

#include <vector>

#include "engine/gui/PopupForm.h"

class SelectContractForm : public ClosablePopupForm {
public:
    // The villains offered, then the form "SelectContract" loaded and opened as a pop-up over
    // `parent`; the hero's contract is shown first when its villain is offered.
    void open(Container& parent);
    // The buttons' captions ("Cancel" is the only one enabled with nobody offered), then refresh.
    void onLoaded() override;
    // The villain of the current index in "View", "Info1" and "Info2"; nothing with nobody offered.
    void refresh();
    // The next (+1) or previous (-1) villain, wrapping at both ends.
    void step(int delta);
    // "Prev", "Next", "OK" and "Cancel".
    bool handleMessage(GuiMessage& message) override;

    // Villain numbers in the order shown.
    const std::vector<int>& numbers() const { return m_numbers; }
    int current() const { return m_current; }

private:
    std::vector<int> m_numbers;
    int m_current = 0;
};

// The numbers of at most five villains at large, by ascending reward (equal rewards by number).
std::vector<int> offeredVillains();
