// The numeric rules of the damage formula, read once from the configuration's "CombatSys" node.
#pragma once

#include "game/combat/Scaling.h"
#include "game/world/ParamSource.h"

class CombatSys : public ParamSource {
public:
    // The one object of the game.
    static CombatSys& instance();

    // Reads the node "CombatSys" of the root configuration. Missing keys end the program with the
    // readers' texts; so does a zero divisor, which no rule could divide by.
    void load();
    void name(NarrowString& out) const override;

    int scaleLowMorale(int v) const { return scaleValue(v, lowMoraleDmgMul, lowMoraleDmgDiv); }
    int scaleHighMorale(int v) const { return scaleValue(v, highMoraleDmgMul, highMoraleDmgDiv); }
    int scaleGoodWeek(int v) const { return scaleValue(v, goodWeekDmgMul, goodWeekDmgDiv); }
    int scaleVampResurrect(int v) const { return scaleValue(v, vampResurrectMul, vampResurrectDiv); }
    // True one time in HalfFrequency: a Half unit's strike halves the defender first.
    bool rollHalf() const;

    int retailDiv = 0; // read and kept; no rule uses the two Retail values
    int retailMul = 0;
    int lowMoraleDmgDiv = 1;
    int lowMoraleDmgMul = 1;
    int highMoraleDmgDiv = 1;
    int highMoraleDmgMul = 1;
    int goodWeekDmgMul = 1;
    int goodWeekDmgDiv = 1;
    int vampResurrectMul = 1;
    int vampResurrectDiv = 1;
    int halfFrequency = 0;
};
