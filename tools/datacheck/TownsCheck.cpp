// The data of the boat, signs, towns, dwellings and wandering armies: the sign's and the recruit form's
// forms by their classes, the pictures these sites show, and the towns and signs on the cells of their
// terrain in the world a new game builds.
#include <functional>
#include <set>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "engine/gui/TextView.h"
#include "game/shell/InfoIcons.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SignMapObj.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/TownMapObj.h"
#include "game/world/UnitTables.h"
#include "game/world/WarriorsForm.h"
#include "game/world/World.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/StartupSystems.h"
#include "tools/datacheck/WithoutObjects.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kSignForm[] = "Forms\\Sign\\form.txt";
constexpr char kWarriorsForm[] = "Forms\\Warriors\\form.txt";
// The terrain kinds under a town and under a sign.
constexpr int kTownTerrain = 14;
constexpr int kSignpostTerrain = 15;

// The texts the boat's, signs', towns', dwellings' and armies' boxes and forms show.
constexpr const char* kSiteTexts[] = {"A sign reads:",
                                      "Town of <NAME>",
                                      "Click here to exit",
                                      "Available: <N>",
                                      "Cost= <N> each",
                                      "GP=<N>",
                                      "You may recruit up to <N>",
                                      "Recruit how many",
                                      "Army Overflow",
                                      "Your scouts have sighted",
                                      "Attack",
                                      "Accept",
                                      "<UNITS> wish to join you.",
                                      "<UNITS> flee in terror at sight your vast army."};

// The keys the language file lacks, reported once.
class MissingTexts {
public:
    explicit MissingTexts(CheckContext& context) : m_context(context) {}
    ~MissingTexts() {
        if (!m_keys.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the texts of towns, signs, dwellings and armies: " + m_keys);
    }
    MissingTexts(const MissingTexts&) = delete;
    MissingTexts& operator=(const MissingTexts&) = delete;

    void want(const NarrowString& key) {
        if (m_context.languageKeys && !m_context.languageKeys->count(key) && m_seen.insert(key).second)
            m_keys += (m_keys.empty() ? "" : ", ") + key;
    }

private:
    CheckContext& m_context;
    std::set<NarrowString> m_seen;
    NarrowString m_keys;
};

template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

struct Child {
    const char* name;
    const char* kind;
    bool (*is)(Widget&);
};

// The children a form class needs, each of its kind, and the texts it gives them in the fonts.
void checkChildren(CheckContext& context, Form& form, const char* file,
                   std::initializer_list<Child> children) {
    for (const Child& expected : children) {
        CountedRef<Widget> child = form.findChild(expected.name);
        if (!child)
            context.report.add(file, 0,
                               NarrowString("no \"") + expected.name + "\": the form needs " + expected.kind);
        else if (!expected.is(*child))
            context.report.add(file, 0, NarrowString("\"") + expected.name + "\" is not " + expected.kind);
        else
            context.checkGlyphs(child->text(), file, 0);
    }
}

// A form loaded by its class; null when it is missing or its loading stops (the form check says why).
template <typename FormClass>
CountedRef<FormClass> loadForm(CheckContext& context, const char* file, const char* name,
                               const std::function<CountedRef<FormClass>()>& make) {
    if (!resourceExists(file)) {
        context.report.add(file, 0, "not found: the game loads it");
        return nullptr;
    }
    CountedRef<FormClass> form;
    if (captureFatal([&] {
            form = make();
            form->load(name);
        }))
        return nullptr;
    return form;
}

// The sign's popup: its three children, its panel listed last over the map's bottom row, where it
// takes no tap of the cells around the hero. The popup, or null when it does not load.
CountedRef<SignPopup> checkSignForm(CheckContext& context) {
    CountedRef<SignPopup> popup =
        loadForm<SignPopup>(context, kSignForm, "Sign", [] { return makeRef<SignPopup>(""); });
    if (!popup)
        return nullptr;
    checkChildren(context, *popup, kSignForm,
                  {{"Header", "a label", isA<Label>},
                   {"Text", "a text view", isA<TextView>},
                   {"Cancel", "a text button", isA<ButtonText>}});
    const auto& children = popup->children();
    auto* panel = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
    if (!panel || !panel->image() || !panel->name().empty())
        context.report.add(kSignForm, 0,
                           "the last element is not the popup's panel (a Layer with a picture)");
    for (const CountedRef<Widget>& child : children)
        if (child->bounds().y < 192)
            context.report.add(kSignForm, 0,
                               "\"" + child->name() +
                                   "\" lies above the map's bottom row, over the cells the hero "
                                   "is stepped by");
    return popup;
}

// Each sign's text: an entry of the language file, whole in the lines of the popup's "Text".
void checkSignTexts(CheckContext& context, MissingTexts& missing, const Location& location, TextView* text) {
    for (int i = 0; i < location.objectCount(); ++i) {
        const MapObj& object = *location.object(i);
        if (object.factory().key() != "Sign")
            continue;
        missing.want(object.id());
        if (!text)
            continue;
        text->setText(translate(object.id()));
        context.checkGlyphs(text->text(), kSignForm, 0);
        if (text->textSize().h > text->bounds().h)
            context.report.add(kSignForm, 0,
                               "\"Text\" does not hold the sign text \"" + object.id() + "\" in its lines");
    }
}

// The recruit form of a dwelling: its children, the gold display as a direct child, the backdrop, and
// the count field's keys: up and down move the focus, left and right change the count, and no default
// button takes the field's Enter.
void checkWarriorsForm(CheckContext& context) {
    const DefUnit* unit = nullptr;
    for (int i = 0; i < unitDefCount() && !unit; ++i)
        if (unitDefAt(i)->avail > 0)
            unit = unitDefAt(i);
    if (!unit)
        return;
    CountedRef<WarriorsForm> form = loadForm<WarriorsForm>(context, kWarriorsForm, "Warriors", [&] {
        CountedRef<RecruitDwelling> dwelling = makeRef<RecruitDwelling>();
        dwelling->setUnit(unit->id);
        return makeRef<WarriorsForm>(dwelling);
    });
    if (!form)
        return;
    checkChildren(context, *form, kWarriorsForm,
                  {{"Header", "a text button", isA<ButtonText>},
                   {"Ground", "an image", isA<Image>},
                   {"Unit", "an animation", isA<Animation>},
                   {"Place", "a label", isA<Label>},
                   {"UnitName", "a label", isA<Label>},
                   {"AvailCount", "a label", isA<Label>},
                   {"Cost", "a label", isA<Label>},
                   {"GP", "a label", isA<Label>},
                   {"Limit", "a label", isA<Label>},
                   {"How", "a label", isA<Label>},
                   {"Warning", "a label", isA<Label>},
                   {"Count", "a numeric field", isA<NumField>},
                   {"GoldInfo", "a GoldInfo", isA<GoldInfo>}});
    const CountedRef<RleSprite>& back = form->background();
    if (!back || back->getSize() != Size{320, 240})
        context.report.add(kWarriorsForm, 0, "the recruit form needs a Back of 320 x 240");
    if (form->navigationMode() != kNavigateVert)
        context.report.add(kWarriorsForm, 0,
                           "the tab order is not \"/Vert\": left and right would move the focus "
                           "off the count");
    if (!form->defaultButton().empty())
        context.report.add(kWarriorsForm, 0, "a default button takes the count field's Enter");
    CountedRef<Widget> count = form->findChild("Count");
    for (const CountedRef<Widget>& child : form->children()) {
        if (child == count)
            break;
        Rect overlap = child->bounds();
        if (count)
            overlap.intersect(count->bounds());
        if (count && !overlap.isEmpty())
            context.report.add(kWarriorsForm, 0,
                               "\"" + child->name() +
                                   "\" is listed before \"Count\" and covers it: it takes the "
                                   "pen that drags the count");
    }
}

// The scene of each unit source's dwellings, the size of the recruit form's "Ground".
void checkScenes(CheckContext& context) {
    Size ground{176, 112};
    if (resourceExists(kWarriorsForm)) {
        CountedRef<Form> form;
        if (!captureFatal([&] {
                form = makeRef<Form>();
                form->load("Warriors");
            }))
            if (CountedRef<Widget> image = form->findChild("Ground"))
                ground = {image->bounds().w, image->bounds().h};
    }
    for (int i = 0; i < unitSourceCount(); ++i) {
        const NarrowString name = "Img\\Warriors\\" + unitSourceAt(i)->id;
        if (context.pictures.check(name, name, 0) && getImage(name)->getSize() != ground)
            context.report.add(
                name, 0, formatString("is not the recruit form's \"Ground\", %d x %d", ground.w, ground.h));
    }
    const NarrowString boat = "Img\\Main\\sail.Layer 1";
    if (context.pictures.check(boat, boat, 0) && getImage(boat)->getSize() != Size{48, 48})
        context.report.add(boat, 0, "is not a map cell of 48 x 48");
}

// Towns on town tiles and signs on signposts: the terrain shows them, they draw nothing themselves.
void checkSiteCells(CheckContext& context, MissingTexts& missing, const std::vector<NumberedLine>& lines,
                    const Location& location) {
    const int line = lineOfSection(lines, location.id());
    for (int i = 0; i < location.objectCount(); ++i) {
        const MapObj& object = *location.object(i);
        const NarrowString& key = object.factory().key();
        const int want = key == "Town" ? kTownTerrain : key == "Sign" ? kSignpostTerrain : -1;
        if (want >= 0 && location.terrainKind(object.position()) != want)
            reportConfigLine(context, kFile, lines, line,
                             formatString("%s \"%s\" at (%d, %d) on \"%s\" stands on terrain %d, not %d",
                                          key.c_str(), object.id().c_str(), object.x(), object.y(),
                                          location.id().c_str(), location.terrainKind(object.position()),
                                          want));
        if (key == "Town") {
            missing.want(object.id());
            missing.want(static_cast<const TownMapObj&>(object).castle());
        }
    }
}

} // namespace

void checkTowns(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    // The start-up's systems; the checks of each report why they stop.
    if (loadStartupSystems(config->buffer)) {
        registerInfoIcons();
        MissingTexts missing(context);
        for (const char* key : kSiteTexts)
            missing.want(key);
        CountedRef<SignPopup> popup = checkSignForm(context);
        auto* text = popup ? dynamic_cast<TextView*>(popup->findChild("Text").get()) : nullptr;
        checkWarriorsForm(context);
        checkScenes(context);
        if (Dispatcher::findNode(rootDispatcher(), "Maps") && !captureFatal(loadWorldOrItsContinents))
            for (int i = 0; i < World::instance().count(); ++i) {
                checkSiteCells(context, missing, config->lines, *World::instance().location(i));
                checkSignTexts(context, missing, *World::instance().location(i), text);
            }
    }
    releaseStartupSystems();
}
