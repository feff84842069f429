// The offer of a joining band.
#include "game/world/JoinOfferDialog.h"

#include "game/world/MainHero.h"

bool JoinOfferDialog::onButton(const NarrowString& button) {
    if (button == "Accept")
        MainHero::instance().army()->merge(m_squad);
    return false;
}
