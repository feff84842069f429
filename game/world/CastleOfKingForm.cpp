// The king's castle menu.
#include "game/world/CastleOfKingForm.h"

#include "game/world/CastleRecruitForm.h"
#include "game/world/KingAudienceForm.h"

void CastleOfKingForm::onLoaded() {
    setCaption(*this, "Title", "Castle of King Ardamir", "CC");
    setCaption(*this, "Recruit", "Recruit Soldiers", "LC");
    setCaption(*this, "Audience", "Audience with the King", "LC");
    setCaption(*this, "Exit", "Click to return into game", "CC");
}

bool CastleOfKingForm::handleMessage(GuiMessage& message) {
    // Other messages are reported as unhandled without being passed to the base class.
    if (message.name != "Button")
        return false;
    // Leaving the castle lets go of the hall and this menu.
    CountedRef<Widget> self(this);
    const NarrowString sender = message.senderName();
    if (sender == "Exit") {
        passToHall(*this, message);
        return true;
    }
    if (sender == "Recruit") {
        CountedRef<CastleRecruitForm> recruit = makeRef<CastleRecruitForm>();
        // The form is loaded before it is sent, because the hall shows it as soon as it handles
        // "NewSubForm". This menu stays below it on the hall's stack and shows again when the new
        // form is popped. The audience follows the same order.
        recruit->load("CastleRecruit");
        sendSubForm(*this, "NewSubForm", recruit.get());
        return true;
    }
    if (sender == "Audience") {
        CountedRef<KingAudienceForm> audience = makeRef<KingAudienceForm>();
        audience->load("KingAudience");
        sendSubForm(*this, "NewSubForm", audience.get());
        return true;
    }
    return false;
}
