// The screens of play on the configuration: the forms "Army", "Info", "ScrMap" and "Puzzle" loaded by
// their form classes (children, kinds, sizes, the captions the code sets fitting their widgets), the
// pictures they load by name, every artifact's cell and puzzle piece, and the overview's colours.
#include <map>
#include <vector>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/Label.h"
#include "game/shell/ArmyView.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/shell/OverviewMap.h"
#include "game/shell/PuzzleMap.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/StartupSystems.h"

namespace {

// Builds the play screens' real form classes on the loaded configuration and reports each mismatch
// instead of stopping at the first. checkPlayViews reads the configuration, hands its buffer and
// numbered lines to a ViewsCheck, and runs the form, artifact, colour and text checks only when
// load succeeds. Load must come first, since the later steps read the world, villain and terrain
// tables it fills. The form checks must precede the artifact check, because the "Info" form kept
// in m_infoForm is where each artifact's cell is looked up. Findings go into the shared
// CheckContext, and the start-up systems are released at the end whatever happened.
constexpr char kConfig[] = "ov.ini";
constexpr int kSlots = 5;
constexpr int kMapUnit = 64;
constexpr int kPuzzleSidePixels = 240;
constexpr Size kCellPicture{48, 48};
// Between a figure's label and its number.
constexpr int kFigureGap = 3;
// Name stems of a slot's labels; the slot number 0 to 4 is appended, so "SL" gives "SL0" to "SL4".
// The list of expected children and the stacking check both run over it, so a stem added here is
// covered by both.
const char* const kSlotLines[] = {"Count", "Name", "SL", "MV", "Morale", "Hit", "Dmg", "Cost"};

// The texts the screens of play translate, besides the figures' labels and the units' names.
const char* const kTextKeys[] = {"Click here to exit",
                                 "Click to return into game",
                                 "Cancel",
                                 "SL: <N>",
                                 "MV: <N>",
                                 "Fly",
                                 "Morale: <M>",
                                 "Out of control",
                                 "HitPts: <N>",
                                 "Damage: <N>",
                                 "G-Cost: <N>",
                                 "Are you sure to dismiss <UNIT> ?",
                                 "Yes",
                                 "No",
                                 "OK",
                                 "Travel to <NAME>?",
                                 "To travel to another continent you must board a boat."};

// The order must match the names array in kindName, which is indexed by the enumerator's value.
enum class Kind { Caption, Icon, Label, Image, Animation, Cell, Map, Puzzle };

// Tells by dynamic_cast whether a widget can serve as the given kind, so a class derived from the
// expected one passes too, except where a case narrows it.
bool isKind(Widget& widget, Kind kind) {
    switch (kind) {
    case Kind::Caption:
        return dynamic_cast<ButtonText*>(&widget);
    // The class alone is not enough here: a button without a picture for the gray state fails, as
    // it would have nothing to show when disabled.
    case Kind::Icon: {
        auto* button = dynamic_cast<ImageButton*>(&widget);
        return button && button->picture(kStateGray);
    }
    case Kind::Label:
        return dynamic_cast<Label*>(&widget);
    case Kind::Image:
        // An ImageX is turned away so that a cell put where a plain image belongs is reported; the
        // Cell case below accepts it instead.
        return dynamic_cast<Image*>(&widget) && !dynamic_cast<ImageX*>(&widget);
    case Kind::Animation:
        return dynamic_cast<Animation*>(&widget);
    case Kind::Cell:
        return dynamic_cast<ImageX*>(&widget);
    case Kind::Map:
        return dynamic_cast<OverviewMapWidget*>(&widget);
    case Kind::Puzzle:
        return dynamic_cast<PuzzleWidget*>(&widget);
    }
    // Reached only by a value outside the enumerators, as each of them returns in the switch.
    return false;
}

const char* kindName(Kind kind) {
    static const char* const names[] = {"a ButtonText (the code sets its caption)",
                                        "a ButtonImg with a Gray picture (an icon the code greys)",
                                        "a label",
                                        "an image",
                                        "an animation",
                                        "an ImageX",
                                        "a Map",
                                        "a Puzzle"};
    // The value is used as an index without a bounds check, so a new Kind needs its text at the
    // same position in the array.
    return names[int(kind)];
}

struct Expected {
    NarrowString name;
    Kind kind;
};

// Lists the 62 children the army form must have: two for the whole form, then twelve for each of
// the five slots, of which four are listed by hand and eight come from kSlotLines.
std::vector<Expected> armyChildren() {
    std::vector<Expected> children = {{"Header", Kind::Caption}, {"Cancel", Kind::Icon}};
    for (int i = 0; i < kSlots; ++i) {
        children.push_back({formatString("UnitBk%d", i), Kind::Image});
        children.push_back({formatString("UnitAnim%d", i), Kind::Animation});
        children.push_back({formatString("InfoBk%d", i), Kind::Caption});
        // The dismiss buttons count from 1 while the slot's other widgets count from 0: slot 0 has
        // "UnitBk0" but "Dism1", and slot 4 has "Dism5".
        children.push_back({formatString("Dism%d", i + 1), Kind::Icon});
        for (const char* line : kSlotLines)
            children.push_back({formatString("%s%d", line, i), Kind::Label});
    }
    return children;
}

std::vector<Expected> infoChildren() {
    std::vector<Expected> children = {
        {"Hero", Kind::Image}, {"Header", Kind::Caption}, {"Name", Kind::Label}};
    // Two rows of six give the cells "A1" to "A6" and "B1" to "B6".
    for (const char* row : {"A", "B"})
        for (int n = 1; n <= 6; ++n)
            children.push_back({formatString("%s%d", row, n), Kind::Cell});
    return children;
}

const std::vector<Expected> kScrMapChildren = {
    {"Map", Kind::Map},        {"Status", Kind::Label}, {"Title", Kind::Label},
    {"Cancel", Kind::Caption}, {"OK", Kind::Icon},      {"ShowMap", Kind::Icon},
    {"HideMap", Kind::Icon},   {"Prev", Kind::Icon},    {"Next", Kind::Icon}};

const std::vector<Expected> kPuzzleChildren = {{"Puzzle", Kind::Puzzle}, {"Cancel", Kind::Caption}};

// Packs a colour into 16 bits by keeping the top five bits of red, six of green and five of blue;
// the alpha byte is dropped. For example 0xFFF8FCF8 gives 0xFFFF, although its channels are below
// 255.
std::uint16_t shownValue(DWORD argb) {
    return std::uint16_t(((argb >> 19) & 0x1F) << 11 | ((argb >> 10) & 0x3F) << 5 | ((argb >> 3) & 0x1F));
}

// Compares after the reduction to 16 bits, so near shades count as well: 0x070307 becomes 0 and is
// black here, while 0xF7FFFF keeps a red of 30 out of 31 and is not white.
bool isBlackOrWhite(DWORD argb) {
    std::uint16_t shown = shownValue(argb);
    return shown == 0 || shown == 0xFFFF;
}

// Keeps references to the context and the configuration's lines and copies neither, so both must
// outlive the object.
class ViewsCheck {
public:
    ViewsCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration and what the screens read of it, as the start-up and a new game read them;
    // false when the game would stop (the checks before name why).
    bool load(const ReadBuffer& buffer) {
        // captureFatal returns true when the call inside it stops, hence the negation. The world
        // and the villains are loaded only once the start-up systems are in place, because &&
        // skips them otherwise.
        return loadStartupSystems(buffer) && !captureFatal([] {
                   World::instance().load();
                   VillainRegistry::instance().loadDefinitions();
               });
    }

    // Each form is passed as a function that makes it, so that its constructor runs inside
    // checkForm's captureFatal. The reference to the base class is taken from the raw pointer
    // while makeRef's temporary still holds the form.
    void checkForms() {
        checkForm(
            "Army", "Header", [] { return CountedRef<Form>(makeRef<ArmyForm>().get()); }, armyChildren());
        checkForm(
            "Info", "Header", [] { return CountedRef<Form>(makeRef<InfoForm>().get()); }, infoChildren());
        checkForm(
            "ScrMap", "Cancel", [] { return CountedRef<Form>(makeRef<ScrMapForm>().get()); },
            kScrMapChildren);
        checkForm(
            "Puzzle", "Cancel", [] { return CountedRef<Form>(makeRef<PuzzleForm>().get()); },
            kPuzzleChildren);
        for (const char* name : {"Img\\Inv\\emptyA", "Img\\Inv\\emptyB", "Img\\Inv\\map"})
            checkCellPicture(name, name, 0);
        // Only the picture itself is checked here, with no demand on its size; a problem is
        // reported against the army form.
        m_context.pictures.check("Terr\\003", "Forms\\Army\\form.txt", 0);
    }

    // Every artifact: a cell of "Info" named by it, and a puzzle piece of its own.
    void checkArtifacts() {
        // Without an "Artifacts" node the reference is null, the first name below is empty and the
        // loop does not run.
        CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
        // Starts with the villains' pieces, and checkPlace adds each artifact's, so an artifact is
        // compared with all villains and with the artifacts before it.
        std::map<std::pair<int, int>, NarrowString> places = villainPlaces();
        for (NarrowString id = artifacts ? artifacts->firstChildName() : NarrowString(); !id.empty();
             id = artifacts->nextChildName(id)) {
            const int line = lineOfArtifact(id);
            // m_infoForm is null when "Info" was missing or did not load; the cell test is then
            // skipped rather than failing for every artifact, and the puzzle piece is still
            // checked.
            if (m_infoForm && !m_infoForm->findChild(id))
                problem(line, "the artifact " + id + " names no cell of the form \"Info\" to show it in");
            checkPlace(id, line, places);
        }
    }

    // Black is what the overview shows of unexplored cells, white the hero.
    void checkColors() {
        const TerrainTable& terrains = TerrainTable::instance();
        // Kinds the table does not define are passed over, so gaps in the numbering are not judged
        // by their colour.
        for (int kind = 0; kind < terrains.count(); ++kind)
            if (terrains.isDefined(kind) && isBlackOrWhite(terrains.kind(kind).color))
                problem(lineOfSection(m_lines, "TerrPal"),
                        formatString("terrain %d shows black or white on the overview map", kind));
        for (int i = 0; i < World::instance().count(); ++i) {
            const Location& continent = *World::instance().location(i);
            for (int k = 0; k < continent.objectCount(); ++k) {
                DWORD color = continent.object(k)->overviewColor();
                // A colour whose top byte is zero is left out; otherwise 0x00000000 would be taken
                // for black.
                if ((color >> 24) != 0 && isBlackOrWhite(color))
                    problem(lineOfSection(m_lines, continent.id()),
                            formatString("the object \"%s\" shows black or white on the overview map",
                                         continent.object(k)->id().c_str()));
            }
        }
    }

    void checkTexts() {
        // With no language keys hasText is false for every key, and without this return the report
        // would list all the texts.
        if (!m_context.languageKeys)
            return;
        NarrowString missing;
        for (const char* key : kTextKeys)
            if (!hasText(key))
                missing += (missing.empty() ? "" : ", ") + NarrowString(key);
        // The figures' labels come from the table the screen itself uses, so a figure added there
        // is checked without a change here. All missing keys are gathered into one report.
        for (const HeroFigure& figure : heroFigures())
            if (!hasText(figure.label))
                missing += (missing.empty() ? "" : ", ") + NarrowString(figure.label);
        if (!missing.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the texts of the screens of play: " + missing);
    }

private:
    // `caption`: the child whose text the form class sets.
    template <typename Make>
    void checkForm(const char* name, const char* caption, Make make, const std::vector<Expected>& expected) {
        const NarrowString file = NarrowString("Forms\\") + name + "\\form.txt";
        if (!resourceExists(file)) {
            m_context.report.add(file, 0, "not found: the game loads it");
            return;
        }
        CountedRef<Form> form;
        // Covers both construction and loading, so a fatal stop in either ends only this form's
        // check and the next form still gets its turn.
        if (captureFatal([&] {
                form = make();
                form->load(name);
            }))
            return; // the form check names what stops the game's loading
        // Missing or wrong children are reported but do not end the check, so everything called
        // after this loop must cope with a child that is null.
        for (const Expected& child : expected)
            checkChild(*form, file, child);
        checkCaption(*form, file, caption);
        // The name is turned into a string first, because == on two const char pointers would
        // compare addresses. Any name not listed falls through to the puzzle's size check, so a
        // new form needs its own branch.
        if (NarrowString(name) == "Army")
            checkArmyForm(*form, file);
        else if (NarrowString(name) == "Info")
            checkInfoForm(*form, file);
        else if (NarrowString(name) == "ScrMap")
            checkScrMapForm(*form, file);
        else
            checkSize(*form, file, "Puzzle", kPuzzleSidePixels);
    }

    // Reports at most one problem per child: the kind is tested only when the child exists.
    void checkChild(Form& form, const NarrowString& file, const Expected& expected) {
        CountedRef<Widget> child = form.findChild(expected.name);
        if (!child)
            m_context.report.add(
                file, 0, "no \"" + expected.name + "\": the form class needs " + kindName(expected.kind));
        else if (!isKind(*child, expected.kind))
            m_context.report.add(file, 0, "\"" + expected.name + "\" is not " + kindName(expected.kind));
    }

    // The caption the form class sets, within its widget in the font a ButtonText draws with.
    void checkCaption(Form& form, const NarrowString& file, const char* name) {
        CountedRef<Widget> child = form.findChild(name);
        // A missing child has been reported by checkChild. A text that is empty or is not the
        // translation of a known key with an entry is not measured, since its width would say
        // nothing about the language's own caption.
        if (!child || child->text().empty() || !isTranslated(child->text()))
            return;
        m_context.checkGlyphs(child->text(), file, 0);
        CountedRef<Font> font = standardFont();
        // A text exactly as wide as the widget still fits. Without a font only the glyphs are
        // checked.
        if (font && font->measure(child->text()).w > child->bounds().w)
            m_context.report.add(file, 0,
                                 "\"" + child->name() + "\" is narrower than its text \"" +
                                     toNarrow(child->text()) + "\"");
    }

    // Widths are measured on the language's own texts; a missing entry is reported as such.
    bool hasText(const NarrowString& key) const {
        return m_context.languageKeys && m_context.languageKeys->count(key);
    }
    // Works backwards from the shown text: it translates each known key, and the first one that
    // gives the same text decides by whether the language has an entry for it. A caption that
    // matches no key counts as not translated.
    bool isTranslated(const WideString& text) const {
        for (const char* key : kTextKeys)
            if (text == translate(key))
                return hasText(key);
        return false;
    }

    // The widest of the texts the widget may show fits it.
    void fits(const Widget* widget, const std::vector<WideString>& texts, const NarrowString& file) {
        // A null widget gives a null font and leaves at the next test, which is why the code below
        // may use the widget without asking again.
        CountedRef<Font> font = widget ? fontOf(*widget) : nullptr;
        if (!font || texts.empty() || !m_context.languageKeys)
            return;
        // Points into the caller's list, which does not change during the loop. Every text has its
        // glyphs checked, but only the widest is held against the widget, so a narrow widget is
        // reported once and not once per text.
        const WideString* widest = &texts.front();
        for (const WideString& text : texts) {
            m_context.checkGlyphs(text, file, 0);
            if (font->measure(text).w > font->measure(*widest).w)
                widest = &text;
        }
        if (font->measure(*widest).w > widget->bounds().w)
            m_context.report.add(file, 0,
                                 "\"" + widget->name() + "\" is narrower than \"" + toNarrow(*widest) + "\"");
    }

    // Every unit's name and the words of morale fit their lines; a slot's background lies beneath
    // its lines.
    void checkArmyForm(Form& form, const NarrowString& file) {
        const auto& children = form.children();
        // Gives the position of the first child with that name, or -1 when there is none;
        // checkChild has already reported the absence.
        auto indexOf = [&](const NarrowString& name) {
            for (size_t i = 0; i < children.size(); ++i)
                if (children[i]->name() == name)
                    return int(i);
            return -1;
        };
        for (int slot = 0; slot < kSlots; ++slot) {
            const int background = indexOf(formatString("InfoBk%d", slot));
            // A child listed earlier lies over one listed later, so every line must come before
            // its background. With "InfoBk0" at 12, a "Name0" at 14 is reported and one at 9 is
            // not; a missing line gives -1 and passes.
            for (const char* line : kSlotLines)
                if (background >= 0 && indexOf(formatString("%s%d", line, slot)) > background)
                    m_context.report.add(
                        file, 0,
                        formatString("\"InfoBk%d\" lies over \"%s%d\": list it after the slot's lines", slot,
                                     line, slot));
            std::vector<WideString> names;
            // Units without an entry in the language file are skipped, so no width is judged on a
            // text the language does not supply.
            for (int u = 0; u < unitDefCount(); ++u)
                if (hasText(unitDefAt(u)->id))
                    names.push_back(translate(unitDefAt(u)->id));
            fits(form.findChild(formatString("Name%d", slot)).get(), names, file);
            std::vector<WideString> morale;
            // This text takes the morale line whole, without the "Morale: <M>" pattern, so it is
            // measured as it stands.
            if (hasText("Out of control"))
                morale.push_back(translate("Out of control"));
            // Each word is put into the translated pattern before measuring, as the line shows
            // both together. Both entries must exist; if none of the texts is left, the list is
            // empty and fits returns at once.
            for (const char* word : {"Low", "Norm", "High"})
                if (hasText("Morale: <M>") && hasText(word)) {
                    morale.push_back(translate("Morale: <M>"));
                    replacePlaceholder(morale.back(), u"<M>", translate(word));
                }
            fits(form.findChild(formatString("Morale%d", slot)).get(), morale, file);
        }
    }

    // The figures have room for their labels and their numbers: five digits for the gold and what
    // grows with it, three for the counts of villains, artifacts, castles and spells.
    void checkInfoForm(Form& form, const NarrowString& file) {
        // Stored before any test, and it holds the form after checkForm's own reference is gone.
        m_infoForm = CountedRef<Form>(&form);
        CountedRef<Font> font = standardFont();
        for (const HeroFigure& figure : heroFigures()) {
            const NarrowString label = figure.label;
            // The labels compared here are the untranslated keys, so the choice of digits does not
            // depend on the language.
            const bool wide = label == "Leadership" || label == "Commission" || label == "Gold" ||
                              label == "Followers killed" || label == "Current score";
            // A figure may have either of two widgets: one named by the label itself, or one with
            // "_L" added. When both exist the plain one is measured.
            CountedRef<Widget> plain = form.findChild(label);
            CountedRef<Widget> joined = form.findChild(label + "_L");
            // Builds the longest text expected in each layout. With English texts, "Gold" gives
            // "Gold 99999" in a plain widget and "Gold: 99,999" in "Gold_L"; a label outside the
            // wide ones gets 999 in both.
            WideString text = plain ? translate(label) + (wide ? u" 99999" : u" 999")
                                    : translate(label) + (wide ? u": 99,999" : u": 999");
            if (!plain && !joined)
                m_context.report.add(file, 0,
                                     "no \"" + label + "\" or \"" + label + "_L\": the figure is not shown");
            else if (font && hasText(label) &&
                     font->measure(text).w + kFigureGap > (plain ? plain : joined)->bounds().w)
                m_context.report.add(file, 0,
                                     "\"" + (plain ? plain : joined)->name() + "\" has no room for \"" +
                                         toNarrow(text) + "\"");
        }
    }

    void checkScrMapForm(Form& form, const NarrowString& file) {
        CountedRef<Widget> map = form.findChild("Map");
        // Zero needs its own test because 0 % 64 is 0. A side of 128 passes, while 96 x 96 and 128
        // x 64 are reported.
        if (map &&
            (map->bounds().w != map->bounds().h || map->bounds().w % kMapUnit != 0 || map->bounds().w == 0))
            m_context.report.add(file, 0, "\"Map\" is not a square whose side is a multiple of 64");
        const auto& children = form.children();
        // The empty list is ruled out first, since back() needs an element. The panel must also
        // have no name, which tells it from the form's named images.
        auto* layer = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
        if (!layer || !layer->image() || !layer->name().empty())
            m_context.report.add(file, 0,
                                 "the last element is not the pop-up's panel (a Layer with a picture)");
    }

    void checkSize(Form& form, const NarrowString& file, const char* name, int side) {
        CountedRef<Widget> widget = form.findChild(name);
        // A missing widget is passed over here, as checkChild has reported it.
        if (widget && (widget->bounds().w != side || widget->bounds().h != side))
            m_context.report.add(file, 0, formatString("\"%s\" is not %d x %d", name, side, side));
    }

    void checkCellPicture(const NarrowString& name, const NarrowString& file, int line) {
        // The size is asked for only after the picture has passed its own check, so a bad picture
        // gives one problem and not two.
        if (m_context.pictures.check(name, file, line) && getImage(name)->getSize() != kCellPicture)
            m_context.report.add(file, line, "picture \"" + name + "\" is not a cell's 48 x 48");
    }

    // Maps each piece, keyed by column and row, to the villain on it. Villains whose node gives no
    // valid place are left out, and where two share a piece emplace keeps the first.
    std::map<std::pair<int, int>, NarrowString> villainPlaces() const {
        std::map<std::pair<int, int>, NarrowString> places;
        const VillainRegistry& villains = VillainRegistry::instance();
        for (int i = 0; i < villains.count(); ++i) {
            Point place;
            if (readPuzzlePlace(villains.at(i)->configNode().get(), place))
                places.emplace(std::pair{place.x, place.y}, villains.at(i)->name());
        }
        return places;
    }

    void checkPlace(const NarrowString& id, int line, std::map<std::pair<int, int>, NarrowString>& places) {
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "Artifacts." + id);
        Point place;
        // Only the absence of both values means no piece; an artifact with just one of them goes
        // on to readPuzzlePlace.
        if (!Dispatcher::findValue(node.get(), "PX") && !Dispatcher::findValue(node.get(), "PY"))
            return; // an artifact of no piece
        if (!readPuzzlePlace(node.get(), place)) {
            problem(line, "the artifact " + id +
                              ": PX and PY are not both numbers of 0 to 4 (a piece of the puzzle)");
            return;
        }
        // emplace inserts only when the piece is free; otherwise it changes nothing and returns
        // the earlier entry, whose text names the owner in the message. An artifact is stored with
        // the words "the artifact" so that the message reads well for artifacts and villains
        // alike.
        auto [at, fresh] = places.emplace(std::pair{place.x, place.y}, "the artifact " + id);
        if (!fresh)
            problem(line, formatString("the artifact %s has the puzzle piece (%d, %d) of %s", id.c_str(),
                                       place.x, place.y, at->second.c_str()));
    }

    // Searches only from the "Artifacts" section onwards, so a section of the same name earlier in
    // the configuration is not taken for the artifact. The copied lines keep their numbers, so the
    // result is still a line of the whole configuration.
    int lineOfArtifact(const NarrowString& id) const {
        const int from = lineOfSection(m_lines, "Artifacts");
        std::vector<NumberedLine> rest;
        for (const NumberedLine& line : m_lines)
            if (line.number >= from)
                rest.push_back(line);
        return lineOfSection(rest, id);
    }

    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kConfig, m_lines, line, text);
    }

    CheckContext& m_context;
    // Refers to the lines inside checkPlayViews' config, which is declared before the ViewsCheck
    // and so lives longer.
    const std::vector<NumberedLine>& m_lines;
    // Kept for the artifacts' cells.
    CountedRef<Form> m_infoForm;
};

} // namespace

void checkPlayViews(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kConfig);
    if (config) {
        ViewsCheck check(context, config->lines);
        if (check.load(config->buffer)) {
            // Set before checkForms, so that the form classes load with a hero whose class is
            // already named.
            MainHero::instance().setClassName("Knight");
            check.checkForms();
            check.checkArtifacts();
            check.checkColors();
            check.checkTexts();
        }
    }
    // Runs on every path, even when the configuration could not be read or loaded. The ViewsCheck
    // has gone out of scope by now, and with it the reference to the kept "Info" form, so that is
    // dropped before the systems are.
    releaseStartupSystems();
}
