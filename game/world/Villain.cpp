// A villain: his definition, his texts and portrait, his capture and his entry of saved games.
#include "game/world/Villain.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/StreamStrings.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"

namespace {

// Keeps one villain's state and turns it into the texts shown. The definition gives his number,
// reward and first army; castle id, located flag and army then change in play and go into saved
// games. His name, built from the number, serves as language key and animation id alike. The text
// functions read him through his accessors and search the world for his continent at each call.
constexpr int kPortraitFrames = 4;
constexpr int kPortraitDelay = 1;

WideString line(const char* label, const WideString& value) {
    return u"\n" + translate(label) + u": " + value;
}

// The continent, in world order, with a castle of that id; empty when there is none.
WideString lastSeen(const NarrowString& castleId) {
    World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        CountedRef<Location> continent = world.location(i);
        // The empty id is ruled out first, so a villain without a castle matches no continent and
        // the result is empty.
        if (continent && !castleId.empty() && continent->findCastle(castleId))
            return continent->displayName();
    }
    return {};
}

} // namespace

void Villain::name(NarrowString& out) const {
    out = name();
}

NarrowString Villain::name() const {
    return formatString("Villain%d", m_number);
}

void Villain::loadDefinition(int number, const CountedRef<Dispatcher>& node) {
    m_number = number;
    m_definition = node;
    requireInt(node, "Reward", m_reward);
    m_located = false;
    NarrowString army;
    requireString(node, "Army", army);
    m_army = makeRef<Army>();
    m_army->parse(army);
    m_castleId.clear();
    // An animation already in the table under his name is kept, so loading the definitions again
    // does not define it twice.
    if (!animationExists(name()))
        defineAnimation(name(), {portraitName(), kPortraitFrames, kPortraitDelay});
}

bool Villain::hasArmy() const {
    return m_army && m_army->squadCount() > 0;
}

WideString Villain::displayName() const {
    return translate(name());
}

NarrowString Villain::portraitName() const {
    return formatString("Img\\Villains\\%d.0", m_number);
}

CountedRef<AnimationClip> Villain::portrait() const {
    return createAnimation(name());
}

void Villain::capture() {
    m_castleId.clear();
    // Drops his own reference only; a castle sharing the army object still holds it.
    m_army.reset();
    MainHero& hero = MainHero::instance();
    hero.captureVillain(m_number);
    hero.addGold(m_reward);
}

void Villain::save(Stream& stream) const {
    // The number goes first because the registry reads it to choose the villain before calling
    // load. One byte is enough: the registry admits 0 to 255.
    const std::uint8_t bytes[2] = {std::uint8_t(m_number), std::uint8_t(m_located ? 1 : 0)};
    stream.write(bytes, 2);
    writeString(stream, m_army ? m_army->toText() : NarrowString());
    writeString(stream, m_castleId);
}

void Villain::load(Stream& stream) {
    std::uint8_t located = 0;
    stream.read(&located, 1);
    m_located = located != 0;
    // This builds a separate army object, so a castle's garrison is no longer shared until
    // shareGarrisons joins the two. A villain saved without an army gets null back.
    m_army = savedArmy(readString(stream));
    m_castleId = readString(stream);
}

CountedRef<Army> savedArmy(const NarrowString& text) {
    if (text.empty())
        return nullptr;
    CountedRef<Army> army = makeRef<Army>();
    army->parse(text);
    return army;
}

WideString villainInfoText(const Villain& villain) {
    WideString text = villain.displayName();
    text += line("Alias", translate(villain.name() + ".Alias"));
    text += line("Reward", formatThousands(villain.reward()));
    text += line("Last Seen", lastSeen(villain.castleId()));
    // Both conditions are needed: a located villain who has lost his castle shows "Unknown", as
    // does one still hidden.
    const bool known = !villain.castleId().empty() && villain.isLocated();
    text += line("Castle", known ? translate(villain.castleId()) : translate("Unknown"));
    return text;
}

WideString villainFeaturesText(const Villain& villain) {
    return translate("Distinguishing Features") + u":\n" + translate(villain.name() + ".Features") + u"\n" +
           translate("Crimes") + u": " + translate(villain.name() + ".Crimes");
}
