// The siege question and its answers.
#include "game/world/SiegePromptBox.h"

#include "engine/core/LanguageTable.h"
#include "game/world/CastleOwner.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

// Asks at a castle whether to lay siege and acts on the answer. askSiege hands the castle to the
// box, which holds a counted reference to it, so the garrison can still be reached when the answer
// comes.
bool SiegePromptBox::onButton(const NarrowString& button) {
    if (button != "Yes")
        return false;
    // Siege weapons are checked only here, so a hero without them is asked too.
    if (MainHero::instance().hasSiegeWeapons())
        return startSiege(m_castle, m_castle->garrison());
    removeFromParent();
    openMessageBox<InfoBox>(translate("You need siege weapons"), "Continue", "Img\\UI\\Weapon1");
    return false;
}

void askSiege(CastleOwner& owner) {
    CastleObj& castle = owner.castle();
    WideString question = translate("<NAME> occupy this castle. Lay Siege?");
    replacePlaceholder(question, u"<NAME>", owner.ownerName());
    const WideString text = castle.displayName() + u"\n" + question;
    if (CountedRef<SiegePromptBox> box =
            openMessageBox<SiegePromptBox>(text, "Yes,No", owner.portrait(), CountedRef<CastleObj>(&castle)))
        box->setJustify("LC");
}
