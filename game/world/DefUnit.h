// A unit definition: one kind of troops with its figures, abilities, source and battle animation.
#pragma once

#include <cstdint>

#include "engine/graphics/AnimationClip.h"
#include "game/world/UnitSource.h"

// Ability bits of DefUnit::flags.
enum UnitFlag : std::uint32_t {
    kUnitFly = 0x01,
    kUnitUnspell = 0x02,
    kUnitVamp = 0x04,
    kUnitGhost = 0x08,
    kUnitHalf = 0x10,
    kUnitSpellShoot = 0x20,
    kUnitHitsRegenerate = 0x40,
};

class DefUnit : public ParamSource {
public:
    // Also the translation key of the unit's name.
    NarrowString id;
    std::uint32_t flags = 0;
    int sl = 0;
    int mv = 0;
    int hit = 0;
    int dmg1 = 0;
    int dmg2 = 0;
    int bow1 = 0;
    int bow2 = 0;
    int pay = 0;
    int cost = 0;
    // Gold for each unit of this kind killed on the enemy side: always 5 x Pay.
    int killGold = 0;
    // Leadership needed per unit; at least 1.
    int lead = 0;
    // In the source table, which never changes once loaded.
    const UnitSource* source = nullptr;
    int avail = 0;
    int shoot = 0;

    // "DefUnit: " followed by the id.
    void name(NarrowString& out) const override;
    // Reads the unit from its node below "Army.Units" and defines its default animation.
    void load(const NarrowString& childName, const CountedRef<Dispatcher>& node);

    bool hasFlag(UnitFlag flag) const { return (flags & flag) != 0; }
    // "Army:" followed by the id.
    NarrowString animationName() const;
    CountedRef<AnimationClip> createAnimation() const;
    // "Img\Army\<id>.Layer 1": the unit's still picture.
    NarrowString imageName() const;
    // How many units of this kind the leadership commands.
    int controllable(int leadership) const;
    // The undead of the "Dungeon" source (never "Demons").
    bool isUndead() const;

private:
    void readFigures(const CountedRef<Dispatcher>& node);
    void readFlags(const CountedRef<Dispatcher>& node);
    void checkLead() const;
    void defineDefaultAnimation() const;
};
