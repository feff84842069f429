// Wandering enemy armies: their record, the encounter, and the chase after the hero.
#include "game/world/EnemyArmy.h"

#include <climits>

#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "engine/gui/Widget.h"
#include "game/world/ArmyEncounterDialog.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"
#include "game/world/TimeSystem.h"
#include "game/world/WorldSeams.h"

namespace {

class EnemyArmyFactory : public MapObjFactory {
public:
    EnemyArmyFactory() : MapObjFactory("Enemy") {}
    CountedRef<MapObj> create() const override { return makeRef<EnemyArmy>(); }
};

const EnemyArmyFactory s_factory;

// The neighbours in the order the chase considers them.
constexpr Point kChaseOffsets[8] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// How near the hero must come: an idle army wakes at 2 cells, one already awake follows to 3.
int chaseReach(EnemyArmy::ChaseState state) {
    return state == EnemyArmy::ChaseState::Idle ? 2 : 3;
}

// "Armies": an army per child at its "X", "Y", made from its "Def" or else the continent's StdDef.
void loadArmies(Location& continent, const CountedRef<Dispatcher>& block) {
    forEachChild(block, [&](const NarrowString&, const CountedRef<ConfigObject>& child) {
        CountedRef<Dispatcher> node = child->asDispatcher();
        Point cell;
        continent.requireInt(node, "X", cell.x);
        continent.requireInt(node, "Y", cell.y);
        NarrowString def = continent.stdDef();
        if (ConfigValue* value = Dispatcher::findValue(node.get(), "Def"))
            value->getString(def);
        CountedRef<EnemyArmy> army = makeRef<EnemyArmy>();
        continent.addObject(army);
        army->setPosition(cell);
        army->setArmyFromDef(continent, def);
    });
}

const bool s_loaderSet = (setLocationBlockLoader(LocationBlock::Armies, loadArmies), true);

} // namespace

EnemyArmy::EnemyArmy() : m_army(makeRef<Army>()) {}

void EnemyArmy::save(Stream& stream) {
    MapObj::save(stream);
    writeString(stream, m_army->toText());
}

void EnemyArmy::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_army = makeRef<Army>();
    // An empty text stays an army without squads, which leaves the map when it is activated.
    NarrowString text = readString(stream);
    if (!text.empty())
        m_army->parse(text);
    m_state = ChaseState::Idle;
}

const MapObjFactory& EnemyArmy::factory() const {
    return s_factory;
}

void EnemyArmy::setArmyFromDef(const Location& continent, const NarrowString& def) {
    m_army = continent.makeArmy(def);
}

WideString EnemyArmy::scoutingText() const {
    WideString text = translate("Your scouts have sighted") + u":\n";
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = m_army->squad(i))
            text += u" - " + armySizeText(squad->count(), squad->unit().id) + u"\n";
    return text;
}

bool EnemyArmy::visit() {
    CountedRef<Location> here = MainHero::instance().location();
    CountedRef<ArmyEncounterDialog> dialog = openMessageBox<ArmyEncounterDialog>(
        scoutingText(), "Attack,Cancel", here ? here->enemyIconName() : NarrowString(), m_army);
    if (dialog)
        dialog->setJustify("LC");
    return true;
}

void EnemyArmy::onActivate() {
    if (m_army->squadCount() == 0) {
        CountedRef<MapObj> self(this);
        removeFromMap();
    }
}

void EnemyArmy::draw(Point screen) {
    if (CountedRef<Location> here = location())
        here->enemyIcon()->draw(screen, kDrawNormal);
}

bool EnemyArmy::chaseStep(const Location& here, Point hero, Point& step) const {
    Point nearest[8];
    int count = 0;
    int nearestDistance = INT_MAX;
    for (Point offset : kChaseOffsets) {
        const Point cell{x() + offset.x, y() + offset.y};
        if (!here.isFreeWalkable(cell) || here.isStopPoint(cell))
            continue;
        const int distance = chebyshevDistance(cell, hero);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            count = 0;
        }
        if (distance == nearestDistance)
            nearest[count++] = cell;
    }
    if (count == 0)
        return false;
    step = nearest[randomInt(count)];
    return true;
}

void EnemyArmy::onHeroMoved() {
    // A time stop holds every army where it stands.
    if (TimeSystem::instance().timeStop() > 0)
        return;
    const MainHero& hero = MainHero::instance();
    CountedRef<Location> here = location();
    if (!here)
        return;
    if (chebyshevDistance(hero.position(), position()) > chaseReach(m_state)) {
        m_state = ChaseState::Idle;
        return;
    }
    if (m_state == ChaseState::Idle) {
        m_state = ChaseState::Awake;
        return;
    }
    Point step;
    if (!chaseStep(*here, hero.position(), step))
        return;
    if (step != hero.position()) {
        setPosition(step);
        requestRedraw();
        return;
    }
    catchHero();
}

// The army reached the hero's cell: a flyer is out of reach; the first time it offers battle (a
// joining band makes its offer), the next time it attacks.
void EnemyArmy::catchHero() {
    if (MainHero::instance().travelMode() == TravelMode::Fly)
        return;
    if (m_state == ChaseState::Offered) {
        startCombat(BattleKind::Regular, m_army);
        return;
    }
    m_state = ChaseState::Offered;
    // A joining band leaves the map during its own visit.
    CountedRef<MapObj> self(this);
    visit();
}
