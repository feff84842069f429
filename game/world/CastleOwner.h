// Who holds a castle: monsters, a villain or the player. The owner decides what the castle's texts
// and picture say, what a visit does, its colour on the overview map, and how it is saved.
#pragma once

#include <cstdint>

#include "engine/core/CountedRef.h"
#include "engine/core/Stream.h"
#include "game/world/Villain.h"

class CastleObj;

class CastleOwner : public RefObject {
public:
    // The castle holds its owner; the owner points back without holding it.
    explicit CastleOwner(CastleObj& castle) : m_castle(&castle) {}

    CastleObj& castle() const { return *m_castle; }

    // Who occupies the castle, in the siege question.
    virtual WideString ownerName() const = 0;
    // The hero walks into the castle.
    virtual void visit() = 0;
    // The first line of the castle's description.
    virtual WideString ruleText() = 0;
    // The holder in the castles list.
    virtual WideString garrisonText() const = 0;
    // The picture shown with the castle's texts.
    virtual NarrowString portrait() const = 0;
    virtual bool isFreeForVillain() const = 0;
    // The report of a siege won over this owner.
    virtual WideString victoryText(const WideString& report) const { return report; }
    // A siege won over this owner, before the player takes the castle.
    virtual void onVictory() {}
    // The colour on the overview map, given the castle's own.
    virtual std::uint32_t color(std::uint32_t castleColor) const { return castleColor; }
    // The owner's tag in saved games, and what follows it.
    virtual NarrowString tag() const = 0;
    virtual void saveExtra(Stream& stream) const = 0;

protected:
    // The translation of `key` with "<CASTLE>" the castle's translated name.
    WideString castleText(const char* key) const;

private:
    CastleObj* m_castle;
};

class MonsterOwner : public CastleOwner {
public:
    using CastleOwner::CastleOwner;
    WideString ownerName() const override { return garrisonText(); }
    // The siege question.
    void visit() override;
    WideString ruleText() override;
    WideString garrisonText() const override;
    // The wandering armies' picture of the hero's continent.
    NarrowString portrait() const override;
    bool isFreeForVillain() const override { return true; }
    NarrowString tag() const override { return "Mon"; }
    void saveExtra(Stream&) const override {}
};

class VillainOwner : public MonsterOwner {
public:
    // Records the castle as the villain's.
    VillainOwner(CastleObj& castle, const CountedRef<Villain>& villain);

    const CountedRef<Villain>& villain() const { return m_villain; }

    WideString ownerName() const override;
    // The villain is located, then the siege question.
    void visit() override;
    // Locates the villain too.
    WideString ruleText() override;
    WideString garrisonText() const override;
    NarrowString portrait() const override;
    bool isFreeForVillain() const override { return false; }
    // The capture, and the bounty with his contract.
    WideString victoryText(const WideString& report) const override;
    // With his contract he is captured and the castle left empty; without it he escapes.
    void onVictory() override;
    NarrowString tag() const override { return "Vil"; }
    // His number as one byte.
    void saveExtra(Stream& stream) const override;

private:
    bool isUnderContract() const;

    CountedRef<Villain> m_villain;
};

class PlayerOwner : public CastleOwner {
public:
    using CastleOwner::CastleOwner;
    WideString ownerName() const override { return {}; }
    // The castle's garrison screen.
    void visit() override;
    WideString ruleText() override;
    WideString garrisonText() const override;
    NarrowString portrait() const override;
    bool isFreeForVillain() const override { return true; }
    // Dark blue.
    std::uint32_t color(std::uint32_t) const override { return 0xFF000080; }
    NarrowString tag() const override { return "My"; }
    void saveExtra(Stream&) const override {}
};

// The owner of a castle record: its tag ("Mon", "Vil" with the villain's number, "My"), read from the
// stream. Another tag is fatal "Invalid Castle owner ID: <%s>", a villain the registry under load
// lacks "Invalid number of Villain = %d".
CountedRef<CastleOwner> makeCastleOwner(CastleObj& castle, Stream& stream);
