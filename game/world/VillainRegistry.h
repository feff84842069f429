// The villains of the game in play: read from "Villains", placed in castles at a new game, escaping
// to another castle after a siege won without their contract, and saved in the "VILS" chunk.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Stream.h"
#include "game/world/Villain.h"
#include "game/world/World.h"

class VillainRegistry {
public:
    // The registry of the game in play.
    static VillainRegistry& instance();

    // Rebuilds the registry from "Villains" of the root configuration (none without it): a child
    // node's name is its number. Numbers outside 0..255, which saved games cannot hold, are fatal
    // "Invalid number of Villain = %d", two children of one number "Duplicate Villain number %d".
    void loadDefinitions();
    // A new game: every villain in turn takes a random free castle of his "Continent", whose
    // garrison becomes his army; fatal "Not enought castles for Villains in %s" when none is left.
    void distribute();
    // The villain escapes from the castle of that id to a random free castle of the world, the
    // player's included; he is hidden again there and its garrison becomes his army ("Peasants:20"
    // for an empty one). Without a free castle he stays stranded with what the siege left him.
    void relocate(const CountedRef<Villain>& villain, const NarrowString& oldCastleId);

    // In ascending number order.
    int count() const { return int(m_villains.size()); }
    CountedRef<Villain> at(int i) const { return m_villains[size_t(i)]; }
    // Fatal "Invalid number of Villain = %d" for a number the registry lacks.
    CountedRef<Villain> find(int number) const;
    void clear();

    // The "VILS" chunk.
    void save(Stream& stream) const;
    // Reads the "VILS" chunk into the villains defined; every entry must name one of them.
    void load(Stream& stream);
    // After a load the castles held by villains and the villains read their armies apart: each such
    // castle's garrison becomes its villain's army again (a castle without one takes his), so that
    // a siege thins both.
    void shareGarrisons(const LocationList& continents) const;

    // The draws of placing and escaping, 0 .. n - 1 (randomInt unless a test sets its own; null
    // puts randomInt back).
    using RandomPick = int (*)(int n);
    static void setRandomSource(RandomPick pick);

private:
    std::map<int, CountedRef<Villain>> m_byNumber;
    std::vector<CountedRef<Villain>> m_villains;
};
