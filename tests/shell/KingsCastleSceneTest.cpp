// The king's castle in a new game on the default data set: walking into it from the start, its menu,
// the recruit form's rows by rank, leadership, gold and army slots with the hire made on leaving, and
// the audience's answers and promotion.
#include <gtest/gtest.h>

#include "CastleSceneSupport.h"
#include "engine/core/LanguageTable.h"
#include "game/world/CastleOfKingForm.h"
#include "game/world/CastleRecruitForm.h"
#include "game/world/KingAudienceForm.h"
#include "game/world/KingsCastleScreen.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "platform/Messages.h"

namespace {

// Tests walk in from the start, move between the menu and the forms opened from it by taps, and
// read the numbers back from the widgets. Expected prices and limits come from the unit tables, so
// they follow the data.
class KingsCastleSceneTest : public CastleSceneTest {
protected:
    // From the start at the castle's gate, one step up.
    void enter() { stepFrom(hero().start(), VK_UP); }
    static bool inTheCastle() { return isActiveScreen(&KingsCastleScreen::instance()); }
    // Recruiting is reached through the castle's menu, so leaving it again takes two exits: one to
    // the menu and one to the map.
    void enterRecruiting() {
        enter();
        tap("Recruit");
    }
    static int cost(const char* unit) { return findDefUnit(unit).cost; }
    // The largest count the row's field allows.
    static int largest(int row) {
        // A row's child that is not a number field makes the reference cast throw, which fails the
        // test at once.
        return dynamic_cast<NumField&>(*childOfTop(formatString("Count%d", row).c_str())).maximum();
    }
    // Rows are numbered from 1, and row 1 is the leftmost flag. "10100" means that rows 1 and 3
    // accept a count.
    static std::string rowsEnabled() {
        std::string flags;
        for (int k = 1; k <= CastleRecruitForm::kRows; ++k)
            flags += enabled(formatString("Count%d", k).c_str()) ? '1' : '0';
        return flags;
    }
};

TEST_F(KingsCastleSceneTest, TheStartsGateLeadsIntoTheKingsCastleAndItsMenu) {
    enter();
    ASSERT_TRUE(inTheCastle());
    EXPECT_EQ(hero().position(), hero().start()) << "the hero stays at the gate";
    ASSERT_TRUE(top<CastleOfKingForm>());
    EXPECT_EQ(textOf("Title"), translate("Castle of King Ardamir"));
    EXPECT_EQ(textOf("Recruit"), translate("Recruit Soldiers"));
    EXPECT_EQ(textOf("Audience"), translate("Audience with the King"));
    EXPECT_EQ(textOf("Exit"), translate("Click to return into game"));
    tap("Exit");
    EXPECT_TRUE(isActiveScreen(adventureScreen()));
    enter();
    key(VK_ESCAPE);
    EXPECT_TRUE(isActiveScreen(adventureScreen())) << "esc leaves the menu too";
}

TEST_F(KingsCastleSceneTest, TheRowsByTheHerosRank) {
    struct Case {
        int rank;
        std::string enabled;
    };
    // The Knight leads 100 at the first rank, more at the next; he has Militia, Archers, Cavalry.
    for (Case c : {Case{0, "11100"}, Case{1, "11110"}, Case{2, "11111"}}) {
        SCOPED_TRACE(c.rank);
        // A new hero already has rank 0, so the level is set just for the higher ranks.
        if (c.rank > 0)
            hero().setLevel(c.rank, 0);
        // With this much gold no row is disabled for its price, which leaves the rank to decide
        // the flags.
        hero().setGold(100000);
        enterRecruiting();
        ASSERT_TRUE(top<CastleRecruitForm>());
        EXPECT_EQ(hall()->subForms().size(), 2u) << "over the menu";
        EXPECT_EQ(rowsEnabled(), c.enabled);
        for (int k = 1; k <= CastleRecruitForm::kRows; ++k) {
            // The widgets are numbered from 1 but the table of units from 0, hence the shift by
            // one.
            const RoyalUnit& royal = kRoyalUnits[k - 1];
            const NarrowString name = formatString("Name%d", k);
            const NarrowString price = formatString("Limit%d", k);
            // A unit within his rank shows its limit in brackets and its price. One above his rank
            // shows the bare name and "N/A", and its count is disabled, as the flags above expect.
            if (c.rank >= royal.minimumRank) {
                EXPECT_EQ(textOf(name.c_str()), translate(royal.id) + u" (" +
                                                    formatGold(recruitLimit(hero(), findDefUnit(royal.id))) +
                                                    u")");
                EXPECT_EQ(textOf(price.c_str()), wideDecimal(cost(royal.id)));
            } else {
                EXPECT_EQ(textOf(name.c_str()), translate(royal.id)) << "the name alone";
                EXPECT_EQ(textOf(price.c_str()), translate("N/A"));
            }
        }
        tap("Exit");
        tap("Exit");
        EXPECT_TRUE(isActiveScreen(adventureScreen()));
    }
}

TEST_F(KingsCastleSceneTest, TheLimitIsWhatTheLeadershipLeadsBesideTheUnitsHeHas) {
    hero().raiseControl(20);
    hero().army()->clear();
    hero().parseArmy("Archers:10");
    enterRecruiting();
    const int lead = findDefUnit("Archers").lead;
    // The temporary control of 20 counts as leadership, and the division rounds down before the
    // ten archers he has are taken off. If he led 100 and the unit's lead were 7, that would be
    // 120 / 7 = 17, less 10, so 7 more.
    const int limit = (hero().leadership() + 20) / lead - 10;
    EXPECT_EQ(textOf("Name2"), translate("Archers") + u" (" + wideDecimal(limit) + u")");
    // The field is bounded by the smaller of two figures: what he can lead and what his gold can
    // buy.
    EXPECT_EQ(largest(2), std::min(limit, hero().gold() / cost("Archers")));
}

TEST_F(KingsCastleSceneTest, AFullArmyTakesOnlyUnitsItHas) {
    hero().army()->clear();
    // Five different units fill all the slots, so a row can be used only if its unit is already in
    // the army. The last two rows are off by rank in any case, as the first-rank case above shows.
    hero().parseArmy("Militia:5,Pikemen:1,Peasants:5,Gnomes:2,Duskwings:1");
    hero().setGold(100000);
    enterRecruiting();
    EXPECT_EQ(rowsEnabled(), "10100") << "militia and pikemen join their squads; no slot for archers";
    // A row without a slot has a maximum of 0 as well as being disabled, so no count could be
    // entered there.
    EXPECT_EQ(largest(2), 0);
}

TEST_F(KingsCastleSceneTest, ChoosingMilitiaPreviewsTheGoldAndReturnHiresThem) {
    hero().army()->clear();
    hero().parseArmy("Archers:2");
    hero().setGold(700);
    enterRecruiting();
    ASSERT_TRUE(top<CastleRecruitForm>());
    EXPECT_EQ(textOf("GP"), u"GP=700");
    // The maximum is noted before any militia is chosen, because choosing them changes the limits
    // of the other rows.
    const int archersBefore = largest(2);
    raise("Count1", 10);
    const int left = 700 - 10 * cost("Militia");
    EXPECT_EQ(top<CastleRecruitForm>()->row(1).count, 10);
    EXPECT_EQ(textOf("GP"), u"GP=" + wideDecimal(left));
    // This needs gold, and not leadership, to be the tighter bound for archers once ten militia
    // are chosen. That is why he is given a modest 700.
    EXPECT_LT(largest(2), archersBefore) << "the gold left buys fewer archers";
    EXPECT_EQ(largest(2), std::min(recruitLimit(hero(), findDefUnit("Archers")), left / cost("Archers")));
    EXPECT_EQ(hero().gold(), 700) << "nothing is bought before the form is left";
    EXPECT_EQ(hero().army()->toText(), "Archers:2");
    saveShot("king-recruit-scene.png");
    // Leaving the form is what makes the purchase: until here the gold and army were unchanged,
    // and now the previewed remainder becomes his real gold.
    tap("Exit");
    ASSERT_TRUE(top<CastleOfKingForm>()) << "back at the menu";
    EXPECT_EQ(hero().gold(), left);
    EXPECT_EQ(hero().army()->toText(), "Archers:2,Militia:10");
}

TEST_F(KingsCastleSceneTest, EscHiresTheChosenCountsAsReturnDoes) {
    hero().setGold(1000);
    // The starting army may already hold militia, so the hire is checked as a difference of 3 and
    // not as a fixed number.
    const int militia = hero().army()->unitCount("Militia");
    enterRecruiting();
    raise("Count1", 3);
    key(VK_ESCAPE);
    ASSERT_TRUE(top<CastleOfKingForm>());
    EXPECT_EQ(hero().army()->unitCount("Militia"), militia + 3) << "added to the squad he has";
    EXPECT_EQ(hero().gold(), 1000 - 3 * cost("Militia"));
}

TEST_F(KingsCastleSceneTest, TheAudienceAnswersByTheHerosDeeds) {
    struct Case {
        const char* what;
        bool female;
        int captured;
        int rank;
        WideString words;
        int rankAfter;
        int neededAfter;
    };
    ASSERT_EQ(hero().maxLevel(), 7);
    // The Knight's first rank asks for one villain, the second for two.
    const WideString promoted = translate("Congratulations, <NAME>, I now promote you to <TITLE>");
    // Works on a copy, so the shared template keeps its placeholders for other titles. The name is
    // always the one the hero is given at the end of each round.
    auto promotion = [&](const char* title) {
        WideString text = promoted;
        replacePlaceholder(text, u"<NAME>", u"Rowan");
        replacePlaceholder(text, u"<TITLE>", translate(title));
        return text;
    };
    // Builds the two lines the king speaks when villains are still missing: the greeting with the
    // name, a line break, then the task. The number is used twice, in the lookup and in place of
    // <N>.
    auto task = [](const char* greeting, int n) {
        WideString first = translate(greeting);
        replacePlaceholder(first, u"<NAME>", u"Rowan");
        WideString second = translate("you must capture <N> villains", std::to_string(n));
        replacePlaceholderInt(second, u"<N>", n);
        return first + u"\n" + second;
    };
    // In the third case the first rank takes one of the three villains. The next rank asks for
    // two, and the surplus two cover them, so 0 are still needed although the rank is just 1.
    const Case cases[] = {
        {"one villain still to capture", false, 0, 0, task("My dear <NAME>,", 1), 0, 1},
        {"to a lady", true, 0, 0, task("My dear <NAME>,|F", 1), 0, 1},
        {"two surplus villains count toward the next rank", false, 3, 0, promotion("Sworn Lance"), 1, 0},
        {"the highest rank", false, 1, 7, translate("Hurry and recover my Scepter of Vessarin"), 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero().setFemale(c.female);
        if (c.rank > 0)
            hero().setLevel(c.rank, 0);
        // Villains are numbered from 1, so the loop index is shifted by one.
        for (int i = 0; i < c.captured; ++i)
            hero().captureVillain(i + 1);
        enter();
        tap("Audience");
        ASSERT_TRUE(top<KingAudienceForm>());
        EXPECT_EQ(textOf("Text"), translate("King Ardamir proclaims"));
        EXPECT_EQ(textOf("Exit"), translate("Continue"));
        // The audience has two pages behind one button: the first press, "Continue", brings the
        // king's answer and any promotion, and the label then becomes "Return".
        tap("Exit");
        EXPECT_EQ(textOf("Text"), c.words);
        EXPECT_EQ(textOf("Exit"), translate("Return"));
        EXPECT_EQ(hero().level(), c.rankAfter);
        EXPECT_EQ(hero().villainsNeeded(), c.neededAfter);
        if (c.captured == 0 && !c.female && c.rank == 0)
            saveShot("king-audience-scene.png");
        key(VK_ESCAPE);
        ASSERT_TRUE(top<CastleOfKingForm>()) << "the second press goes back to the menu";
        tap("Exit");
        // Levels and captures would carry over to the next case, so the hero is replaced. The
        // class name has to be set before initFromClass, which takes its starting values from that
        // class.
        hero() = MainHero();
        hero().setClassName("Knight");
        hero().setName(u"Rowan");
        hero().initFromClass();
    }
}

TEST_F(KingsCastleSceneTest, OneAudiencePromotesOneRank) {
    for (int i = 0; i < 5; ++i)
        hero().captureVillain(i + 1);
    enter();
    tap("Audience");
    tap("Exit");
    EXPECT_EQ(hero().level(), 1);
    // The first rank asked for 1 and he has 5, which makes -4. Promotion adds the 2 of the next
    // rank, giving -2, so the surplus is kept and not reset.
    EXPECT_EQ(hero().villainsNeeded(), 2 - 4) << "four beyond the first rank's one";
    // This press closes the answer page and returns to the menu, where a second audience can be
    // asked for. With -2 still needed, that one promotes him again.
    tap("Exit");
    tap("Audience");
    tap("Exit");
    EXPECT_EQ(hero().level(), 2) << "asked again, the next rank";
}

} // namespace
