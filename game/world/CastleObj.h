// Castles on the map: a block of 3 x 2 cells that monsters, a villain or the player hold, with the
// garrison that defends it; read from a continent's "Castles" and from saved games.
#pragma once

#include <cstdint>

#include "game/world/Army.h"
#include "game/world/MapObj.h"

class CastleOwner;

// The flag bits of a castle; the others stay 0.
constexpr std::uint32_t kCastleVisited = 1;
constexpr std::uint32_t kCastleGarrisonKnown = 2;

class CastleObj : public MapObj {
public:
    // Flags, garrison text and the owner's tag (and villain) after the common record.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // Marks the castle visited and its garrison known, then the owner's visit; the hero stays out.
    bool visit() override;
    // A castle without squads to defend it falls back to monsters.
    void onNewWeek() override;
    // Red, or the owner's colour.
    std::uint32_t overviewColor() const override;
    // The translated "Castle <NAME>".
    WideString displayName() const override;
    // The three columns around the anchor in its row and the row above.
    bool occupies(Point cell) const override;

    // Monsters take the castle with a fresh garrison from the continent's "CastleDef"; flags 0.
    void makeMonsterHeld(const Location& continent);
    const CountedRef<CastleOwner>& owner() const { return m_owner; }
    void setOwner(const CountedRef<CastleOwner>& owner);
    const CountedRef<Army>& garrison() const { return m_garrison; }
    void setGarrison(const CountedRef<Army>& garrison) { m_garrison = garrison; }
    std::uint32_t flags() const { return m_flags; }
    void setFlags(std::uint32_t bits, bool on);
    bool isVisited() const { return m_flags & kCastleVisited; }
    // Without an owner, or with one that lets a villain in (monsters, the player).
    bool isFreeForVillain() const;
    void forgetGarrison() { setFlags(kCastleGarrisonKnown, false); }
    // At least one squad in the garrison.
    bool isDefended() const;

    // The description of a town's "Gather Information": who rules, and the size of each squad.
    // Marks the garrison known.
    WideString infoText();
    // The owner's picture name; empty without owner.
    NarrowString portrait() const;
    // The holder for the castles list: the owner's text once the garrison is known, else monsters.
    WideString garrisonText() const;

    // A won siege's report as the owner tells it (a villain's adds his capture or escape).
    WideString victoryText(const WideString& report) const;
    // After a won siege: the owner's reaction, then the castle is the player's, one castle more.
    void onSiegeWon();

private:
    CountedRef<Army> m_garrison;
    CountedRef<CastleOwner> m_owner;
    std::uint32_t m_flags = 0;
};

// The castle at place i of the continent's castles.
CountedRef<CastleObj> castleAt(const Location& continent, int i);
