// The castle owners' answers, and the owner read back from a castle record.
#include "game/world/CastleOwner.h"

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "game/world/CastleGarrisonScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SavedGame.h"
#include "game/world/SiegePromptBox.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"
#include "game/world/VillainRegistry.h"

namespace {

WideString withName(const char* key, const WideString& name) {
    WideString text = translate(key);
    replacePlaceholder(text, u"<NAME>", name);
    return text;
}

} // namespace

// Only <CASTLE> is filled in; any other placeholder stays in the text for the caller, as
// VillainOwner::ruleText does with <NAME>.
WideString CastleOwner::castleText(const char* key) const {
    WideString text = translate(key);
    replacePlaceholder(text, u"<CASTLE>", castle().nameText());
    return text;
}

void MonsterOwner::visit() {
    askSiege(*this);
}

WideString MonsterOwner::ruleText() {
    return castleText("Castle <CASTLE> is under no ones's rule.");
}

WideString MonsterOwner::garrisonText() const {
    return translate("Various groups of monsters");
}

NarrowString MonsterOwner::portrait() const {
    // The picture follows the continent the hero is on, not the castle's own record; it is empty
    // when he has none.
    CountedRef<Location> continent = MainHero::instance().location();
    return continent ? continent->enemyIconName() : NarrowString();
}

VillainOwner::VillainOwner(CastleObj& castle, const CountedRef<Villain>& villain)
    : MonsterOwner(castle), m_villain(villain) {
    // The link runs both ways: this owner holds the villain, and the villain notes the castle's
    // id. Making a VillainOwner therefore already assigns him the castle, so the castle must have
    // its id by then.
    m_villain->setCastle(castle.id());
}

WideString VillainOwner::ownerName() const {
    return withName("<NAME> and army", m_villain->displayName());
}

void VillainOwner::visit() {
    // He is marked before the siege question is put, so the mark does not depend on the answer.
    m_villain->setLocated(true);
    askSiege(*this);
}

WideString VillainOwner::ruleText() {
    m_villain->setLocated(true);
    WideString text = castleText("Castle <CASTLE> is under <NAME>'s rule.");
    replacePlaceholder(text, u"<NAME>", m_villain->displayName());
    return text;
}

WideString VillainOwner::garrisonText() const {
    return m_villain->displayName();
}

NarrowString VillainOwner::portrait() const {
    return m_villain->portraitName();
}

bool VillainOwner::isUnderContract() const {
    // The contract is compared by villain number at the time of the call, so the answer can change
    // during the game.
    return m_villain->number() == MainHero::instance().contract();
}

// This only words the outcome; onVictory carries it out. Both ask isUnderContract, so the contract
// must not change between the two calls if the report is to match what happens.
WideString VillainOwner::victoryText(const WideString& report) const {
    WideString capture = translate("and the capture of <VILLAIN>");
    replacePlaceholder(capture, u"<VILLAIN>", m_villain->displayName());
    WideString text = report + u" " + capture + u"\n";
    if (isUnderContract()) {
        WideString bounty = translate("You receive <N> gold as bounty");
        replacePlaceholderInt(bounty, u"<N>", m_villain->reward());
        text += bounty + u"\n" + translate("...and a piece of map to the stolen scepter");
    } else {
        text += translate("You did not have the proper contract");
    }
    return text;
}

void VillainOwner::onVictory() {
    // Emptying the castle drops its reference to this owner.
    CountedRef<CastleOwner> self(this);
    CastleObj& held = castle();
    // Under contract the villain is captured and the castle is left with neither garrison nor
    // owner, until onSiegeWon makes it the player's. Without the contract he is relocated instead,
    // with this castle's id passed along, and the castle is not emptied here.
    if (isUnderContract()) {
        m_villain->capture();
        held.setGarrison(nullptr);
        held.setOwner(nullptr);
    } else {
        VillainRegistry::instance().relocate(m_villain, held.id());
    }
}

void VillainOwner::saveExtra(Stream& stream) const {
    // The number is stored in one byte, so it must lie in 0 to 255; 300 would be written as 44.
    // makeCastleOwner reads the same single byte after the tag "Vil".
    const std::uint8_t number = std::uint8_t(m_villain->number());
    stream.write(&number, 1);
}

void PlayerOwner::visit() {
    // The player's own castle opens its garrison screen where the other owners ask about a siege.
    showCastleGarrison(CountedRef<CastleObj>(&castle()));
}

WideString PlayerOwner::ruleText() {
    return castleText("Castle <CASTLE> is under your rule.");
}

WideString PlayerOwner::garrisonText() const {
    return translate("Your");
}

NarrowString PlayerOwner::portrait() const {
    return "Img\\Main\\cav.Layer 1";
}

CountedRef<CastleOwner> makeCastleOwner(CastleObj& castle, Stream& stream) {
    const NarrowString tag = readString(stream);
    if (tag == "Mon")
        return makeRef<MonsterOwner>(castle);
    if (tag == "Vil") {
        std::uint8_t number = 0;
        stream.read(&number, 1);
        // The number is looked up among the villains under load, so they must have been read
        // before the castles. The constructor then notes this castle's id in the villain found.
        return makeRef<VillainOwner>(castle, villainsUnderLoad().find(number));
    }
    if (tag == "My")
        return makeRef<PlayerOwner>(castle);
    // An unknown tag cannot be skipped: only the tag tells whether an extra byte follows, so the
    // rest of the stream could not be read in step.
    fatalError("Invalid Castle owner ID: <%s>", tag.c_str());
}
