// Villains: the quarry of the contracts, each with his reward, army and home continent from "Villains",
// the castle he holds and whether the player has found it; his texts and portrait.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Stream.h"
#include "engine/graphics/AnimationClip.h"
#include "game/world/Army.h"
#include "game/world/ParamSource.h"

class Villain : public RefObject, public ParamSource {
public:
    // "Villain<number>": the name in configuration errors, the base of his language keys and the
    // name of his portrait animation.
    void name(NarrowString& out) const override;
    NarrowString name() const;

    // A villain from his node below "Villains": "Reward" and "Army" are required; he holds no castle
    // and is not located. Defines his portrait animation unless the animation table has one.
    void loadDefinition(int number, const CountedRef<Dispatcher>& node);

    int number() const { return m_number; }
    int reward() const { return m_reward; }
    // At large: an army with at least one squad.
    bool hasArmy() const;
    // While he holds a castle this is the castle's garrison, the same object.
    const CountedRef<Army>& army() const { return m_army; }
    void setArmy(const CountedRef<Army>& army) { m_army = army; }
    const NarrowString& castleId() const { return m_castleId; }
    void setCastle(const NarrowString& castleId) { m_castleId = castleId; }
    bool isLocated() const { return m_located; }
    void setLocated(bool located) { m_located = located; }
    const CountedRef<Dispatcher>& configNode() const { return m_definition; }

    // The translated name.
    WideString displayName() const;
    // "Img\Villains\<number>.0", the first frame of his portrait.
    NarrowString portraitName() const;
    // A new clip of his portrait animation, or null when the table has none.
    CountedRef<AnimationClip> portrait() const;

    // Taken with his contract: he leaves his castle without an army, the hero records him and is
    // paid the reward.
    void capture();

    // One entry of the "VILS" chunk: number, located, army text, castle id.
    void save(Stream& stream) const;
    // The entry after its number; the stream is the chunk, so every read is bounded by it.
    void load(Stream& stream);

private:
    int m_number = 0;
    int m_reward = 0;
    bool m_located = false;
    NarrowString m_castleId;
    CountedRef<Army> m_army;
    CountedRef<Dispatcher> m_definition;
};

// The army text of saved data read back: none for the empty text, else a new army of its squads.
CountedRef<Army> savedArmy(const NarrowString& text);

// The description the contract screens show: name, alias, reward, the continent he was last seen on
// and his castle once located.
WideString villainInfoText(const Villain& villain);
// His distinguishing features and crimes.
WideString villainFeaturesText(const Villain& villain);
