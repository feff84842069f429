// Unit definitions: reading them, their names and their default animation.
#include "game/world/DefUnit.h"

#include "engine/core/FatalError.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/UnitTables.h"

// Turns a configuration node into a unit definition and derives from it the animation, the picture
// name and the number a hero can lead. load drives the private steps in order: figures, flags, the
// check of Lead, then the animation. The animation and picture names are built from the id, so the
// id is set before them.
void DefUnit::name(NarrowString& out) const {
    out = "DefUnit: " + id;
}

void DefUnit::readFigures(const CountedRef<Dispatcher>& node) {
    NarrowString sourceId;
    requireString(node, "Source", sourceId);
    // Points into the source table and owns nothing.
    source = &findUnitSource(sourceId);
    requireInt(node, "SL", sl);
    requireInt(node, "MV", mv);
    requireInt(node, "Hit", hit);
    requireInt(node, "Dmg1", dmg1);
    requireInt(node, "Dmg2", dmg2);
    readOptionalInt(node.get(), "Bow1", bow1);
    readOptionalInt(node.get(), "Bow2", bow2);
    requireInt(node, "Pay", pay);
    requireInt(node, "Cost", cost);
    readOptionalInt(node.get(), "Shoot", shoot);
    // Hit stands in for a missing "Lead": a unit with Hit 10 and no "Lead" needs 10 leadership
    // each.
    lead = hit;
    readOptionalInt(node.get(), "Lead", lead);
    readOptionalInt(node.get(), "Avail", avail);
    // Wraps as the handheld's 32-bit arithmetic does instead of overflowing.
    killGold = static_cast<int>(5u * static_cast<std::uint32_t>(pay));
}

void DefUnit::readFlags(const CountedRef<Dispatcher>& node) {
    struct FlagKey {
        const char* key;
        UnitFlag bit;
    };
    static const FlagKey keys[] = {
        {"Fly", kUnitFly},
        {"Unspell", kUnitUnspell},
        {"Ghost", kUnitGhost},
        {"Vamp", kUnitVamp},
        {"Half", kUnitHalf},
        {"SpellShoot", kUnitSpellShoot},
        {"HitsRegenerate", kUnitHitsRegenerate},
    };
    // A missing key and a value of 0 both leave the bit clear. Bits are only added here, so load
    // must start from a fresh definition.
    for (const FlagKey& k : keys) {
        int value = 0;
        if (readOptionalInt(node.get(), k.key, value) && value != 0)
            flags |= k.bit;
    }
}

// controllable divides by Lead, and leadership compares with count x Lead.
void DefUnit::checkLead() const {
    // Runs after the figures are read, so it also catches a bad value taken over from Hit.
    if (lead < 1)
        fatalError("Invalid Lead=%d of unit <%s>", lead, id.c_str());
}

void DefUnit::defineDefaultAnimation() const {
    // An animation already defined under this name wins; the four-frame default, starting at the
    // still picture, only fills the gap.
    if (animationExists(animationName()))
        return;
    AnimationDef definition;
    definition.firstFrame = imageName();
    definition.count = 4;
    definition.delay = 1;
    defineAnimation(animationName(), definition);
}

void DefUnit::load(const NarrowString& childName, const CountedRef<Dispatcher>& node) {
    *this = DefUnit();
    id = childName;
    readFigures(node);
    readFlags(node);
    checkLead();
    defineDefaultAnimation();
}

NarrowString DefUnit::animationName() const {
    return "Army:" + id;
}

CountedRef<AnimationClip> DefUnit::createAnimation() const {
    return ::createAnimation(animationName());
}

NarrowString DefUnit::imageName() const {
    return "Img\\Army\\" + id + ".Layer 1";
}

int DefUnit::controllable(int leadership) const {
    // Rounds down: leadership 100 with Lead 30 gives 3 units. checkLead keeps the divisor at 1 or
    // more for loaded units.
    return leadership / lead;
}

bool DefUnit::isUndead() const {
    // A definition not yet loaded has no source and counts as not undead.
    return source && source->id == "Dungeon" && id != "Demons";
}
