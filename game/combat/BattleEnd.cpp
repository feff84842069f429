// The end of a battle: the victory with its report and spoils, and the defeat.
#include "game/combat/BattleForm.h"

#include <cstdint>

#include "engine/core/LanguageTable.h"
#include "game/combat/BattleSession.h"
#include "game/combat/VictoryBox.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

// Closes a battle either way. A victory starts from the text of victoryText, which a siege can
// override, adds the two kill counts, pays the spoils into the hero's gold and shows it all in a
// popup with the picture of the hero's strongest squad. A defeat marks the battle finished and
// empties the hero's army before it leaves the battle. The kill counts and spoils come from
// m_kills, so they must be complete before the victory is announced.
void BattleForm::onVictory() {
    WideString text = victoryText();
    text += u"\n" + translate("Followers killed") + u": " + formatThousands(m_kills.followersKilled);
    text += u"\n" + translate("Enemies killed") + u": " + formatThousands(m_kills.enemiesKilled);
    MainHero::instance().addGold(m_kills.spoils);
    CountedRef<Squad> best = strongestHeroSquad();
    CountedRef<VictoryBox> box = makeRef<VictoryBox>(*this);
    openPopup(box, *this);
    box->show(text, "Continue", best ? best->unit().imageName() : NarrowString());
    box->setJustify("LC");
}

WideString BattleForm::victoryText() {
    WideString text = translate("Victory! <NAME> spolis of war: <N>");
    // The spoils first: a hero's name may hold anything, also "<N>".
    replacePlaceholderInt(text, u"<N>", m_kills.spoils);
    replacePlaceholder(text, u"<NAME>", MainHero::instance().fullName());
    return text;
}

void BattleForm::onDefeat() {
    m_finished = true;
    armyOfSide(kHeroSide)->clear();
    leaveBattle();
}

CountedRef<Squad> BattleForm::strongestHeroSquad() const {
    CountedRef<Squad> best;
    std::int64_t bestTotal = 0;
    const CountedRef<Army>& hero = armyOfSide(kHeroSide);
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> squad = hero->squad(i);
        if (!squad)
            continue;
        std::int64_t total = std::int64_t(squad->count()) * squad->unit().hit;
        // The strict comparison keeps the earlier slot on a tie: 3 x 100 in slot 0 stays ahead of
        // 10 x 30 in slot 1. Testing for no best yet lets even a total of 0 be chosen.
        if (!best || total > bestTotal) {
            best = squad;
            bestTotal = total;
        }
    }
    return best;
}
