// The town screen and the gate lists: their forms loaded by their classes (full-screen backdrops, the
// list's box clear of the buttons and tall enough for a continent and a place), the coins of the
// no-gold box, the siege weapons' price, their texts; and the towns of a new game's world, each
// watching a castle of its own continent, each id once in the world, and each with a free cell beside
// it where the town gate can put the hero.
#include <map>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/TownForm.h"
#include "game/world/TownGateList.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormClassCheck.h"
#include "tools/datacheck/StartupSystems.h"
#include "tools/datacheck/WithoutObjects.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kNoGoldPicture[] = "Img\\gold";

const ChildKind kTextButton = {"a text button", isA<ButtonText>};
const ChildKind kAnimation = {"an animation", isA<Animation>};

const char* const kTexts[] = {"Click to return into game",
                              "Get New Contract",
                              "Gather Information",
                              "Rent boat (<N> week)",
                              "Cancel boat rental",
                              "Buy siege weapons (<N>)",
                              "You don't have enough gold",
                              "Town of <NAME>",
                              "GP=<N>",
                              "Towns List",
                              "Castles List",
                              "Spells available: <N>",
                              "PgUp",
                              "PgDown",
                              "Teleport",
                              "Cancel"};

void checkFullScreenBack(CheckContext& context, Form& form, const NarrowString& file) {
    const CountedRef<RleSprite>& back = form.background();
    if (!back || back->getSize() != Size{320, 240})
        context.report.add(file, 0, "the form needs a Back of 320 x 240");
}

// The pages fill the list box: it takes no tap from a button, and holds at least a continent's header
// and a place.
void checkListBox(CheckContext& context, Form& form, const NarrowString& file) {
    checkFullScreenBack(context, form, file);
    CountedRef<Widget> box = form.findChild("ListBox");
    if (!box)
        return;
    for (const char* button : {"PgUp", "PgDown", "Teleport", "Cancel"}) {
        CountedRef<Widget> child = form.findChild(button);
        Rect overlap = box->bounds();
        if (child)
            overlap.intersect(child->bounds());
        if (child && !overlap.isEmpty())
            context.report.add(
                file, 0, NarrowString("\"ListBox\" covers \"") + button + "\": the places would lie over it");
    }
    CountedRef<Font> font = defaultFont();
    if (font && box->bounds().h < 2 * font->height())
        context.report.add(file, 0, "\"ListBox\" is less than two lines of the default font: no place fits");
}

// A town of the first configured spell, which the form's captions name.
CountedRef<TownMapObj> sampleTown() {
    CountedRef<TownMapObj> town = makeRef<TownMapObj>();
    const SpellSystem& spells = SpellSystem::instance();
    for (SpellCategory category : {SpellCategory::Combat, SpellCategory::Adventure})
        for (int i = 0; i < spells.categoryCount(category) && town->soldSpell().empty(); ++i)
            if (const SpellBase* spell = spells.spellAt(category, i))
                town->setSpell(spell->id());
    return town;
}

void checkTownForms(CheckContext& context) {
    std::vector<ExpectedChild> town = {
        {"Header", kLabel}, {"Town", kLabel}, {"GP", kLabel}, {"Unit", kAnimation, false}};
    static const char* const items[] = {"Item1", "Item2", "Item3", "Item4", "Item5"};
    for (const char* item : items)
        // Item5 is blank once the hero owns siege weapons; the others always have a caption.
        town.push_back({item, kTextButton});
    CountedRef<TownMapObj> sample = sampleTown();
    checkFormClasses(context,
                     {{"Town", [sample] { return CountedRef<Form>(makeRef<TownForm>(sample).get()); }, town,
                       false, checkFullScreenBack},
                      {"TownsList",
                       [] { return CountedRef<Form>(makeRef<TownGateList>().get()); },
                       {{"Header", kLabel},
                        {"Count", kLabel},
                        {"PgUp", kTextButton},
                        {"PgDown", kTextButton},
                        {"Teleport", kTextButton},
                        {"Cancel", kTextButton},
                        {"ListBox", kLabel, false}},
                       false,
                       checkListBox}});
}

void checkSiegeWeaponsCost(CheckContext& context, const std::vector<NumberedLine>& lines) {
    ConfigValue* cost = Dispatcher::findValue(rootDispatcher(), "Rules.SiegeWeaponsCost");
    int value = 0;
    if (cost && !cost->getInt(value))
        reportConfigLine(context, kFile, lines, lineOfSection(lines, "Rules"),
                         "Rules.SiegeWeaponsCost is not an integer: siege weapons cost 3000");
}

// Each town watches a castle of its own continent, has an id no other town has, and a free cell beside
// it for the town gate.
void checkWorldTowns(CheckContext& context, const std::vector<NumberedLine>& lines) {
    std::map<NarrowString, NarrowString> firstContinent;
    const World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        const Location& continent = *world.location(i);
        const int line = lineOfSection(lines, continent.id());
        auto problem = [&](const NarrowString& text) { reportConfigLine(context, kFile, lines, line, text); };
        for (int t = 0; t < continent.townCount(); ++t) {
            auto* town = dynamic_cast<TownMapObj*>(continent.town(t).get());
            if (!town)
                continue;
            const char* id = town->id().c_str();
            if (!continent.findCastle(town->castle()))
                problem(formatString("town \"%s\" of \"%s\" watches castle \"%s\", which is not on \"%s\": "
                                     "Gather Information tells nothing",
                                     id, continent.id().c_str(), town->castle().c_str(),
                                     continent.id().c_str()));
            auto [first, fresh] = firstContinent.emplace(town->id(), continent.id());
            if (!fresh)
                problem(formatString("town \"%s\" of \"%s\" has the id of a town of \"%s\": the town gate "
                                     "always goes to the first",
                                     id, continent.id().c_str(), first->second.c_str()));
            if (continent.randomFreeNeighbour(town->position()) == town->position())
                problem(formatString("town \"%s\" at (%d, %d) of \"%s\" has no free walkable cell beside it: "
                                     "the town gate cannot take the hero there",
                                     id, town->x(), town->y(), continent.id().c_str()));
        }
    }
}

} // namespace

void checkTownScreens(CheckContext& context) {
    // The coins are drawn as large as a map cell's pictures.
    context.pictures.checkMapCell(kNoGoldPicture, kNoGoldPicture, 0);
    context.wantTexts(kTexts, "the towns and gate lists");
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    // The start-up's systems; the checks of each report why they stop.
    if (loadStartupSystems(config->buffer)) {
        checkSiegeWeaponsCost(context, config->lines);
        checkTownForms(context);
        if (Dispatcher::findNode(rootDispatcher(), "Maps") && !captureFatal(loadWorldOrItsContinents))
            checkWorldTowns(context, config->lines);
    }
    releaseStartupSystems();
}
