// A fixture for battles on the headless device: the combat fixture's ov.ini (units, rules, tiles),
// its "Tactics" form, solid pictures for every unit and tile, the hero with an army, a map screen
// to leave to, and a battle screen that builds the battle form as the game does.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/RleSprite.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleOpenings.h"
#include "game/combat/BattleScreen.h"
#include "game/combat/BattleSession.h"
#include "game/combat/CastleSiege.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatSys.h"
#include "game/combat/TacticsMap.h"
#include "game/world/CommandKeys.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "platform/Crt.h"
#include "platform/Messages.h"
#include "tests/combat/CombatConfig.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/gui/HeadlessDeviceSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace combat_test {

inline const char* const kUnitIds[] = {"Spearmen", "Bowmen",  "Hawkriders", "Wardens",   "Nightfangs",
                                       "Shades",   "Reapers", "Sparkmages", "Mossbacks", "Lancers"};

inline const char* const kArrowNames[] = {"1",   "2",      "3",     "4",     "6",      "7",    "8",     "9",
                                          "fly", "strike", "shoot", "selOk", "selBad", "stop", "$Spell"};
constexpr std::uint16_t kCursorPixel = 0x001F;
constexpr std::uint16_t kFrostPixel = 0xFFE0;

// The device root of the battle tests, written once per test.
class BattleDeviceRoot : public testing_support::TempFolder {
public:
    BattleDeviceRoot() {
        std::filesystem::create_directories(path() / "root/Fonts");
        for (const char* font : {"arial.fnm", "small.fnm"})
            std::filesystem::copy_file(binaryDir() + "/device/Fonts/" + font, path() / "root/Fonts" / font);
        for (const char* form : {"Tactics", "CombatSpells", "TacticsMenu"})
            write(std::string("root/Forms/") + form + "/form.txt",
                  fixtureText((std::string("Forms/") + form + "/form.txt").c_str()));
        for (const char* tile : {"Grass", "Boulder", "Thorns", "Wall"})
            write(std::string("root/Img/Tactics/") + tile + ".s16", solidS16File(40, 48, 0x07E0));
        // Cursors and the frost are drawn whenever they show: each has a picture of its own colour.
        for (const char* arrow : kArrowNames)
            write(std::string("root/Img/Arrows/") + arrow + ".s16", solidS16File(36, 36, kCursorPixel));
        write("root/Img/freezy.s16", solidS16File(40, 48, kFrostPixel));
        for (const char* unit : kUnitIds)
            for (int layer = 1; layer <= 4; ++layer)
                write(std::string("root/Img/Army/") + unit + ".Layer " + std::to_string(layer) + ".s16",
                      solidS16File(40, 48, 0xF800));
    }
    std::string root() const { return (path() / "root").string(); }

    static std::string binaryDir() {
        const char* binary = std::getenv("ORVANE_BINARY_DIR");
        return binary ? binary : ".";
    }
};

// The screens a battle opened elsewhere, in order: "Army" (with "+dismissing" when it offered to
// dismiss squads) and "HeroInfo".
inline std::vector<std::string>& openings() {
    static std::vector<std::string> list;
    return list;
}

inline std::int64_t& testLeadership() {
    static std::int64_t leadership = 1000000;
    return leadership;
}

class BattleTest : public HeadlessDeviceTest {
protected:
    std::string deviceRoot() const override { return m_device.root(); }

    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
        loadFonts();
        m_config = std::make_unique<ConfigRoot>();
        loadArmyDefs();
        SpellSystem::instance().load();
        CombatSys::instance().load();
        TacticsMap::loadTiles();
        setMirrorDrawMode(kDrawMirrorRows);
        MainHero::instance() = MainHero();
        testLeadership() = 1000000;
        setLeadershipProvider([] { return testLeadership(); });
        setUnitOfWeekProvider(nullptr);
        openings().clear();
        battleOpenings().showArmyScreen = [](bool dismissing) {
            openings().push_back(dismissing ? "Army+dismissing" : "Army");
        };
        battleOpenings().showHeroInfoScreen = [] { openings().push_back("HeroInfo"); };
        SetTimer(window, 1, 166, nullptr);
        crt::srand(1);
    }
    void TearDown() override {
        KillTimer(window, 1);
        HeadlessDeviceTest::TearDown();
        battleSession() = BattleSession();
        battleOpenings() = BattleOpenings();
        MainHero::instance() = MainHero();
        setLeadershipProvider(nullptr);
        setUnitOfWeekProvider(nullptr);
        resetCommandKeys();
        setMirrorDrawMode(kDrawNormal);
        TacticsMap::clear();
        SpellSystem::instance().clear();
        setBesiegedCastle(nullptr);
        clearArmyDefs();
        resetAnimations();
        m_config.reset();
    }

    // The map the battle leaves to, then the battle against `enemy` ("Unit:count,...") with the
    // hero's army `hero`, entered as every battle is. The layout comes from the seed.
    BattleForm& startBattle(const NarrowString& hero, const NarrowString& enemy) {
        CountedRef<Army> army = makeRef<Army>();
        army->parse(enemy);
        enterBattle(battle, hero, army);
        return form();
    }
    // The same on a battle screen of the test's choice, against an army object of its own.
    void enterBattle(BattleScreen& screen, const NarrowString& hero, const CountedRef<Army>& enemy) {
        // A test may fight several battles: the one before is left first.
        if (battleSession().runningForm)
            leaveBattle();
        MainHero::instance().army()->clear();
        MainHero::instance().parseArmy(hero);
        switchScreen(&map);
        startCombat(screen, enemy);
        step();
    }
    // The battle running, whichever battle screen shows it.
    BattleForm& form() const {
        if (battleSession().runningForm)
            return *battleSession().runningForm;
        return dynamic_cast<BattleForm&>(*battle.rootForm());
    }
    BattleField& field() const { return *form().field(); }
    bool inBattle() const { return isActiveScreen(&battle); }
    const CountedRef<Army>& heroArmy() const { return MainHero::instance().army(); }
    const CountedRef<Army>& enemyArmy() const { return form().armyOfSide(kEnemySide); }
    CountedRef<Squad> hero(int slot) const { return heroArmy()->squad(slot); }
    CountedRef<Squad> enemy(int slot) const { return enemyArmy()->squad(slot); }
    SquadDef& def(const CountedRef<Squad>& squad) const { return form().squadDef(squad.get()); }
    void place(const CountedRef<Squad>& squad, Point cell) const {
        def(squad).cell = cell;
        requestRedraw();
    }
    // The unit of the week the time system would report.
    static void setWeekUnit(const char* unitId) {
        weekUnit() = unitId;
        setUnitOfWeekProvider([] { return weekUnit(); });
    }
    static NarrowString& weekUnit() {
        static NarrowString unit;
        return unit;
    }
    // The newest effect on the form, of that kind, or null.
    template <typename Effect> Effect* topEffect() const {
        for (const CountedRef<Widget>& child : form().children())
            if (auto* effect = dynamic_cast<Effect*>(child.get()))
                return effect;
        return nullptr;
    }

    // One timer tick of 166 ms, then the frame.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform::headless::advanceTicks(166);
            step();
        }
    }
    // The ticks alone, for long battles whose frames nobody looks at.
    void tickUnseen() {
        platform::headless::advanceTicks(166);
        platform::headless::runUntilIdle();
    }
    // Ticks until the player may act again (or the battle left); false after `limit` ticks.
    bool waitForPlayer(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (!inBattle() || (!form().isBusy() && !form().isFinished()))
                return true;
            tick();
        }
        return false;
    }

    // The screen point in the middle of a cell of the field.
    Point cellCentre(Point cell) const { return form().cellRect(cell).center(); }
    void tapCell(Point cell) {
        Point p = cellCentre(cell);
        tapAt(p.x, p.y);
    }
    void pressCell(Point cell) {
        Point p = cellCentre(cell);
        platform::headless::stylusDown(p.x, p.y, platform::headless::Coords::Landscape);
        step();
    }
    void moveToCell(Point cell) {
        Point p = cellCentre(cell);
        platform::headless::stylusMove(p.x, p.y, platform::headless::Coords::Landscape);
        step();
    }
    void liftOnCell(Point cell) {
        Point p = cellCentre(cell);
        platform::headless::stylusUp(p.x, p.y, platform::headless::Coords::Landscape);
        step();
    }
    void tapButton(const char* name) {
        Point p = form().findChild(name)->bounds().center();
        tapAt(p.x, p.y);
    }
    void key(UINT virtualKey) {
        platform::headless::pressKey(virtualKey);
        step();
    }
    WideString status() const { return form().statusText(); }

    // An empty field: no obstacles whatever the seed draws.
    static void emptyField(BattleForm& f) {
        (void)f;
        crt::srand(1);
    }

    BattleDeviceRoot& device() { return m_device; }

    LandscapeSink landscape;
    FunctionScreen map{[] {
        CountedRef<GameForm> f = makeRef<GameForm>();
        f->setBounds({0, 0, 320, 240});
        return CountedRef<Widget>(f);
    }};
    BattleScreen& battle = battleScreen();

private:
    BattleDeviceRoot m_device;
    std::unique_ptr<ConfigRoot> m_config;
};

} // namespace combat_test
