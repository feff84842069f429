// The audience with the king: how many villains the hero must still capture, his promotion to the
// next rank, or, at the highest rank, the king's charge to find the sceptre.
#pragma once

#include "game/world/CastleSubForm.h"

class KingAudienceForm : public CastleSubForm {
public:
    // "King Ardamir proclaims" over a "Continue" button.
    void onLoaded() override;
    // "Exit" is advance.
    bool handleMessage(GuiMessage& message) override;
    // Esc going down is the press of "Exit".
    bool onKey(KeyCode key, bool down) override;

    // The first press: the king's words (and a promotion when the hero earned one), "Return" on the
    // button. The second: back to the castle's menu.
    void advance(GuiMessage& message);

    int stage() const { return m_stage; }

private:
    // The king's words for the hero as he stands, promoting him when he captured enough villains.
    WideString kingsWords();

    int m_stage = 0;
};
