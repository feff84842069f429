// A castle: its holder and garrison, its texts, the week's end, a won siege, its record in saved games
// and the "Castles" block of a continent's configuration.
#include "game/world/CastleObj.h"

#include "engine/core/LanguageTable.h"
#include "game/world/CastleOwner.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/SaveChunk.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"

namespace {

class CastleObjFactory : public MapObjFactory {
public:
    CastleObjFactory() : MapObjFactory("Castle", 0) {}
    CountedRef<MapObj> create() const override { return makeRef<CastleObj>(); }
};

// The single factory object that factory() returns for every castle.
const CastleObjFactory s_factory;

// Every child of "Castles": a monster castle at its "X", "Y", named by the child.
void loadCastles(Location& continent, const CountedRef<Dispatcher>& block) {
    forEachChild(block, [&](const NarrowString& id, const CountedRef<ConfigObject>& child) {
        CountedRef<Dispatcher> node = child ? child->asDispatcher() : nullptr;
        Point cell;
        continent.requireInt(node, "X", cell.x);
        continent.requireInt(node, "Y", cell.y);
        CountedRef<CastleObj> castle = makeRef<CastleObj>();
        castle->setId(id);
        castle->setPosition(cell);
        castle->setContinent(continent.index());
        // The holder, garrison and flags are set before the continent gets the castle, so it is
        // never listed half made. The garrison needs the continent, whose "CastleDef" it is made
        // from.
        castle->makeMonsterHeld(continent);
        continent.addObject(castle);
        // The castle goes into two lists: the continent's objects, and its castles, which castleAt
        // reads by position.
        continent.addCastle(castle);
    });
}

struct CastlesBlock {
    CastlesBlock() { setLocationBlockLoader(LocationBlock::Castles, loadCastles); }
};

// Its constructor registers loadCastles during static initialisation, so no other code has to call
// for it.
const CastlesBlock s_castlesBlock;

// False for a null owner as well, since the cast of a null pointer gives null.
bool isPlayers(const CastleOwner* owner) {
    return dynamic_cast<const PlayerOwner*>(owner) != nullptr;
}

} // namespace

const MapObjFactory& CastleObj::factory() const {
    return s_factory;
}

// The order of the fields is the format: load must read them in the same sequence. A castle
// without a garrison still writes an empty text, so that the owner's tag keeps its place.
void CastleObj::save(Stream& stream) {
    MapObj::save(stream);
    writeU32(stream, m_flags);
    writeString(stream, m_garrison ? m_garrison->toText() : NarrowString());
    writeString(stream, m_owner ? m_owner->tag() : NarrowString());
    if (m_owner)
        m_owner->saveExtra(stream);
}

void CastleObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    m_flags = readU32(stream);
    m_garrison = savedArmy(readString(stream));
    // The garrison text must be read first: makeCastleOwner takes the tag, and for a villain one
    // more byte, from where the stream then stands.
    m_owner = makeCastleOwner(*this, stream);
    continent.addCastle(this);
}

bool CastleObj::visit() {
    setFlags(kCastleVisited | kCastleGarrisonKnown, true);
    // The local reference keeps the owner alive through its own visit, even if the castle changes
    // hands meanwhile.
    if (CountedRef<CastleOwner> owner = m_owner)
        owner->visit();
    return true;
}

void CastleObj::onNewWeek() {
    // One squad is enough to keep the castle with its holder, whoever that is.
    if (isDefended())
        return;
    CountedRef<Location> continent = location();
    if (!continent)
        return;
    // Only the player's castles count: a monster castle drawn empty from its "CastleDef" falls back
    // to monsters every week.
    const bool lostByPlayer = isPlayers(m_owner.get());
    // A villain without squads loses his castle too: he no longer holds it.
    if (auto* villainOwner = dynamic_cast<VillainOwner*>(m_owner.get()))
        villainOwner->villain()->setCastle({});
    forgetGarrison();
    // This replaces the owner, so both questions about the former owner are asked above it. It
    // also clears the visited flag, so the castle leaves the castle gate's list until the hero
    // visits it again.
    makeMonsterHeld(*continent);
    if (lostByPlayer)
        MainHero::instance().addCastles(-1);
}

std::uint32_t CastleObj::overviewColor() const {
    const std::uint32_t color = MapObj::overviewColor();
    return m_owner ? m_owner->color(color) : color;
}

WideString CastleObj::displayName() const {
    WideString text = translate("Castle <NAME>");
    replacePlaceholder(text, u"<NAME>", nameText());
    return text;
}

bool CastleObj::occupies(Point cell) const {
    // An anchor at (10, 5) covers x 9 to 11 and y 5 to 6; the gate cell (10, 4) lies outside.
    return cell.x >= x() - 1 && cell.x <= x() + 1 && cell.y >= y() && cell.y <= y() + 1;
}

void CastleObj::makeMonsterHeld(const Location& continent) {
    m_flags = 0;
    m_garrison = continent.makeArmy(continent.castleDef());
    m_owner = makeRef<MonsterOwner>(*this);
}

void CastleObj::setOwner(const CountedRef<CastleOwner>& owner) {
    // Only the reference changes: the hero's castle count and a villain's record of his castle are
    // left to the caller, as onSiegeWon and onNewWeek show.
    m_owner = owner;
}

void CastleObj::setFlags(std::uint32_t bits, bool on) {
    // With flags at 1, setting bit 2 gives 3 and clearing it gives 1 again; bits outside the mask
    // keep their value.
    m_flags = on ? m_flags | bits : m_flags & ~bits;
}

bool CastleObj::isFreeForVillain() const {
    return !m_owner || m_owner->isFreeForVillain();
}

bool CastleObj::isDefended() const {
    // A missing garrison and an army without squads both count as undefended.
    return m_garrison && m_garrison->squadCount() > 0;
}

WideString CastleObj::infoText() {
    // Asking has a lasting effect: from now on garrisonText names the holder. A villain's ruleText
    // also marks him as located.
    setFlags(kCastleGarrisonKnown, true);
    WideString text;
    if (CountedRef<CastleOwner> owner = m_owner) {
        text = owner->ruleText();
    } else {
        text = translate("Castle <CASTLE> is under no ones's rule.");
        replacePlaceholder(text, u"<CASTLE>", nameText());
    }
    // Without a garrison the loop ends at once, and an empty slot adds no line.
    for (int i = 0; m_garrison && i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = m_garrison->squad(i))
            text += u"\n - " + armySizeText(squad->count(), squad->unit().id);
    return text;
}

NarrowString CastleObj::portrait() const {
    return m_owner ? m_owner->portrait() : NarrowString();
}

WideString CastleObj::garrisonText() const {
    if (m_owner && (m_flags & kCastleGarrisonKnown))
        return m_owner->garrisonText();
    return translate("Various groups of monsters");
}

// Ask for this before onSiegeWon, which replaces the owner whose words are wanted.
WideString CastleObj::victoryText(const WideString& report) const {
    return m_owner ? m_owner->victoryText(report) : report;
}

void CastleObj::onSiegeWon() {
    // A capture leaves the castle without owner: the owner is held through its own reaction.
    if (CountedRef<CastleOwner> owner = m_owner)
        owner->onVictory();
    // Whatever the reaction left behind, no owner or the former one, is replaced here. The count
    // then rises by one, the counterpart of the -1 in onNewWeek.
    setOwner(makeRef<PlayerOwner>(*this));
    MainHero::instance().addCastles(1);
}

CountedRef<CastleObj> castleAt(const Location& continent, int i) {
    // Null when the object at that place is not a CastleObj, so callers test the result as
    // CastleGateList does.
    return CountedRef<CastleObj>(dynamic_cast<CastleObj*>(continent.castle(i).get()));
}
