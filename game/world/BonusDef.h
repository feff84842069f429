// A continent's population parameters and the kinds and sizes of the rewards its treasure chests give.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Dispatcher.h"

class ParamSource;

// The rewards of a chest, in the order of their weights.
enum class BonusKind { Gold = 0, Income = 1, Spell = 2, SpellCapacity = 3, SpellPower = 4 };
constexpr int kBonusKindCount = 5;

struct BonusDef {
    int teleports = 0;
    int showMap = 0;
    int recruitsMin = 0;
    int recruitsMax = 0;
    int joinMin = 0;
    int joinMax = 0;
    // The continent whose passage map the population lays out, or empty.
    NarrowString nextMap;
    // GoldWeight, IncomeWeight, SpellWeight, SpellNumWeight, SpellPowerWeight.
    std::array<int, kBonusKindCount> weights{};
    int incomeMax = 0;
    int incomeMin = 0;
    int spellMax = 0;
    int spellMin = 0;
    int spellPowerMax = 1;
    int spellPowerMin = 1;
    int spellsCapMax = 1;
    int spellsCapMin = 1;
    int leadMin = 2;
    int leadMax = 10;
    int leadCost = 50;
    int leadFactor = 2;
    // The units dwellings are drawn from; an id may stand several times.
    std::vector<NarrowString> recruitUnits{"Peasants"};
    bool sampleReplacement = true;
    bool sortByDist = false;
};

// Fills the record from a "BonusDef" node: every key present with a value of its type replaces its
// default. A LeadFactor of 0 or less, a negative weight or a Max below its Min is fatal "Error of
// dispatcher using: <key> in <source>".
void readBonusDef(BonusDef& record, const Dispatcher& node, const ParamSource& source);

// The position whose share of the weights' sum a random draw falls in; weights.size() when all are 0.
size_t weightedPick(std::span<const int> weights);

// min + randomInt(max - min), the draw of every range but LeadMin..LeadMax: max itself is never
// drawn unless it equals min.
int drawBonusRange(int min, int max);
