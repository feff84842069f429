// Wandering enemy armies: they block the hero's way with what the scouts see, wake when the hero comes
// near, chase him a cell a step, and offer battle the first time they catch him and force it the next.
#pragma once

#include "game/world/Army.h"
#include "game/world/MapObj.h"

class Location;

class EnemyArmy : public MapObj {
public:
    // Saved by number in no record: a loaded army starts idle.
    enum class ChaseState { Idle = 0, Awake = 2, Offered = 3 };

    EnemyArmy();

    // The common record, then the army's text ("" for an army without squads).
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // The encounter dialog on the current game form; the hero never enters the cell.
    bool visit() override;
    // An army beaten in battle (no squads left) leaves the map.
    void onActivate() override;
    // The chase.
    void onHeroMoved() override;
    std::uint32_t overviewColor() const override { return 0xFFFF8400; }
    // The continent's enemy icon.
    void draw(Point screen) override;

    const CountedRef<Army>& army() const { return m_army; }
    void setArmy(const CountedRef<Army>& army) { m_army = army; }
    // The army `continent` makes from the army-def string.
    void setArmyFromDef(const Location& continent, const NarrowString& def);
    ChaseState chaseState() const { return m_state; }

protected:
    // "Your scouts have sighted:" and a line per squad, translated.
    WideString scoutingText() const;

private:
    // The free neighbour nearest to the hero (drawn at random among the equally near), if any.
    bool chaseStep(const Location& here, Point hero, Point& step) const;
    void catchHero();

    CountedRef<Army> m_army;
    ChaseState m_state = ChaseState::Idle;
};
