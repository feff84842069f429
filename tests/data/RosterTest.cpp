// The unit roster of the default data set, read from build/device as the game reads it: the units
// the game names, four tiers whose cost, pay and leadership rise, every ability and role, the
// morale groups; every unit's battle animation, and a sheet of them all for the notes.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/UnitMorale.h"
#include "game/world/UnitTables.h"
#include "tests/data/DeviceFixture.h"
#include "tests/support/FatalCatcher.h"

namespace {

const char* const kRoyalUnits[] = {"Militia", "Archers", "Pikemen", "Cavalry", "Knights"};

// The sheet: two columns of units, each a name, its four frames and the enemy's mirrored first one.
constexpr int kSheetWidth = 720;
constexpr int kSheetHeight = 496;
constexpr int kRowsPerColumn = 10;
constexpr int kColumnWidth = 360;
constexpr int kRowHeight = 46;
constexpr int kTop = 26;

class RosterTest : public DeviceFixture {
protected:
    RosterTest() : DeviceFixture(Size{kSheetHeight, kSheetWidth}) {}

    void SetUp() override {
        DeviceFixture::SetUp();
        ReadBuffer text = readWholeStream(openResource("English.lng.txt"));
        readLanguageText(text, "English.lng.txt");
        ASSERT_NO_FATAL_FAILURE(EXPECT_NO_FATAL({
            ReadBuffer ov = readWholeStream(openResource("ov.ini"));
            parseConfig(&createRootDispatcher(), ov);
            loadAnimations();
            loadArmyDefs();
        }));
    }
    void TearDown() override {
        clearArmyDefs();
        releaseRootDispatcher();
        resetAnimations();
        resetLanguageTable();
        DeviceFixture::TearDown();
    }

    static std::vector<const DefUnit*> units() {
        std::vector<const DefUnit*> all;
        for (int i = 0; i < unitDefCount(); ++i)
            all.push_back(unitDefAt(i));
        return all;
    }
    static bool hasUnit(const NarrowString& id) {
        const auto all = units();
        return std::any_of(all.begin(), all.end(), [&](const DefUnit* u) { return u->id == id; });
    }
};

TEST_F(RosterTest, TheUnitsTheGameNamesStandInTheirRows) {
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(unitDefAt(row)->id, kRoyalUnits[row]) << "row " << row + 1 << " of the king's castle";
    for (const char* id : {"Peasants", "Gnomes"})
        EXPECT_TRUE(hasUnit(id)) << id;
    std::set<NarrowString> ours;
    for (const DefUnit* unit : units())
        ours.insert(unit->id);
    for (const char* id : {"Militia", "Archers", "Pikemen", "Cavalry", "Knights", "Peasants", "Gnomes"})
        ours.erase(id);
    EXPECT_GE(ours.size(), 12u);
}

// Unit sources in the order of their ids, each with its own dwelling terrain from kind 70 on.
TEST_F(RosterTest, SourcesAndTheirDwellingTerrains) {
    ASSERT_GE(unitSourceCount(), 4);
    bool dungeon = false;
    for (int i = 0; i < unitSourceCount(); ++i) {
        const UnitSource& source = *unitSourceAt(i);
        SCOPED_TRACE(source.id);
        if (i > 0) {
            EXPECT_LT(unitSourceAt(i - 1)->id, source.id);
        }
        EXPECT_EQ(source.terr, 70 + i);
        EXPECT_EQ(source.color >> 24, 0xFFu);
        dungeon = dungeon || source.id == "Dungeon";
    }
    EXPECT_TRUE(dungeon);
}

// Four tiers of three units or more; every unit of a tier costs, asks and needs more than every
// unit of the tier below.
TEST_F(RosterTest, FourTiersWhoseCostPayAndLeadRise) {
    std::map<int, std::vector<const DefUnit*>> tiers;
    for (const DefUnit* unit : units())
        tiers[unit->sl].push_back(unit);
    ASSERT_EQ(tiers.size(), 4u);
    for (int sl = 1; sl <= 4; ++sl) {
        SCOPED_TRACE(sl);
        ASSERT_GE(tiers[sl].size(), 3u);
        if (sl == 1)
            continue;
        for (const DefUnit* low : tiers[sl - 1])
            for (const DefUnit* high : tiers[sl]) {
                EXPECT_LT(low->cost, high->cost) << low->id << " " << high->id;
                EXPECT_LT(low->pay, high->pay) << low->id << " " << high->id;
                EXPECT_LT(low->lead, high->lead) << low->id << " " << high->id;
            }
    }
    for (const DefUnit* unit : units()) {
        SCOPED_TRACE(unit->id);
        EXPECT_GT(unit->mv, 0);
        EXPECT_GT(unit->hit, 0);
        EXPECT_LE(unit->dmg1, unit->dmg2);
        EXPECT_LE(unit->bow1, unit->bow2);
        EXPECT_GT(unit->cost, unit->pay);
    }
}

TEST_F(RosterTest, EveryAbilityAndRoleIsThere) {
    const UnitFlag flags[] = {kUnitFly,  kUnitUnspell,    kUnitVamp,          kUnitGhost,
                              kUnitHalf, kUnitSpellShoot, kUnitHitsRegenerate};
    for (UnitFlag flag : flags) {
        const auto all = units();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const DefUnit* u) { return u->hasFlag(flag); }))
            << "flag 0x" << std::hex << flag;
    }
    int shooters = 0, undead = 0;
    bool highFlyer = false, lowFlyer = false;
    for (const DefUnit* unit : units()) {
        SCOPED_TRACE(unit->id);
        if (unit->shoot > 0) {
            ++shooters;
            EXPECT_GT(unit->bow1, 0);
        }
        if (unit->hasFlag(kUnitFly))
            (unit->sl >= 4 ? highFlyer : lowFlyer) = true;
        if (unit->isUndead())
            ++undead;
        EXPECT_NE(unit->id, "Demons");
        // Dwellings offer every unit but the king's soldiers, which only his castle sells.
        const bool royal =
            std::find(std::begin(kRoyalUnits), std::end(kRoyalUnits), unit->id) != std::end(kRoyalUnits);
        EXPECT_EQ(unit->avail > 0, !royal);
    }
    EXPECT_GE(shooters, 3);
    EXPECT_TRUE(highFlyer);
    EXPECT_TRUE(lowFlyer);
    EXPECT_GE(undead, 2);
}

TEST_F(RosterTest, MoraleGroupsMakeSomeUnitsLowAndSomeHigh) {
    CountedRef<Dispatcher> groups = Dispatcher::findNode(rootDispatcher(), "Army.Groups");
    ASSERT_TRUE(groups);
    EXPECT_GE(groups->childCount(), 2u);
    EXPECT_FALSE(lowMoraleMap().empty());
    EXPECT_FALSE(highMoraleMap().empty());
    // Every unit is a member of some group, so that an army of one kind can be in high spirits.
    for (const DefUnit* unit : units()) {
        auto high = highMoraleMap().find(unit->id);
        ASSERT_NE(high, highMoraleMap().end()) << unit->id;
        EXPECT_TRUE(high->second->contains(unit->id)) << unit->id;
    }
}

// Each unit's battle animation: four frames of one battle cell, each frame changed from the one
// before so that the idle loop shows at a frame a tick. Drawn on a sheet with the enemy's mirrored
// frame and the translated name.
TEST_F(RosterTest, EveryUnitHasFourBattleFramesAndTheSheetShowsThem) {
    CountedRef<Painter> painter = renderer->createPainter(renderer->getScreenSurface());
    renderer->beginFrame();
    painter->setColor(0xFF20407A);
    painter->fillRect({0, 0, kSheetWidth, kSheetHeight});
    const auto all = units();
    for (size_t i = 0; i < all.size(); ++i) {
        const DefUnit& unit = *all[i];
        SCOPED_TRACE(unit.id);
        CountedRef<AnimationClip> clip = unit.createAnimation();
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->frameCount(), 4);
        for (int f = 0; f < 4; ++f) {
            const Size size = clip->frameImage(f)->getSize();
            EXPECT_EQ(size.w, 48);
            EXPECT_EQ(size.h, 40);
            EXPECT_NE(clip->frameImage(f)->words(), clip->frameImage((f + 1) % 4)->words())
                << "frame " << f + 1;
        }
        const int x = 8 + static_cast<int>(i / kRowsPerColumn) * kColumnWidth;
        const int y = kTop + static_cast<int>(i % kRowsPerColumn) * kRowHeight;
        painter->setColor(0xFFFFFFFF);
        fontByName("Default")->draw(*painter, {x, y + 6}, translate(unit.id));
        painter->setColor(0xFFF2C230);
        fontByName("Small")->draw(*painter, {x, y + 22}, u"SL " + toWide(std::to_string(unit.sl)));
        for (int f = 0; f < 5; ++f) {
            const int cellX = x + 96 + f * 50 + (f == 4 ? 6 : 0);
            painter->setColor(f == 4 ? 0xFF3F7E35 : 0xFF4E9A35);
            painter->fillRect({cellX, y, 48, 40});
            clip->frameImage(f == 4 ? 0 : f)->draw({cellX, y}, f == 4 ? kDrawMirrorRows : kDrawNormal);
        }
    }
    painter->setColor(0xFFFFFFFF);
    fontByName("Default")->draw(*painter, {8, 5},
                                u"Idle frames 1-4 at 166 ms, and the enemy's mirrored frame 1");
    renderer->endFrame();
    savePicture("roster-sheet.png");
}

} // namespace
