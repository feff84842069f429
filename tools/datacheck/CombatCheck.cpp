// The battle's data read as the game reads it: the combat rules and the tactics map of ov.ini, the
// siege field they lay out, the three battle forms loaded by their own classes, the cursors, the
// frost and the strike's frames, and every text the battle shows.
#include <iterator>
#include <vector>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Label.h"
#include "engine/gui/TextView.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"
#include "game/combat/CombatSpellsForm.h"
#include "game/combat/CombatSys.h"
#include "game/combat/PathGrid.h"
#include "game/combat/SiegeLayout.h"
#include "game/combat/TacticsMap.h"
#include "game/combat/TacticsMenu.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/StartupSystems.h"

namespace {

// Compares the battle's pictures, texts, rules, tiles, siege field and forms with what the battle
// expects of them. checkCombat first runs the two checks that need no configuration, then loads
// the start-up systems and lets CombatCheck work on the global tables they fill. The siege field
// and the forms are reached only after the tiles have loaded. Where a game loader ends in a fatal
// stop, captureFatal turns it into a value, which is reported here or left to another check. The
// tables are cleared at the end, however far the checks got.
constexpr char kFile[] = "ov.ini";
constexpr char kAnimFile[] = "anim.ini";
// One cell of the field. Tile pictures must have exactly this size, while shared cursors, the
// frost and the strike's frames may be smaller but not larger.
constexpr Size kCell{48, 40};
// Narrower than a cell, for the battle's own cursors only: a picture of 48 x 40 passes under a
// name in kSharedCursors and is reported under one in kBattleCursors.
constexpr Size kCursorLimit{40, 40};
// The ids a regular battle lays: the open ground and its two obstacles.
constexpr int kRegularTiles[] = {0, 1, 2};

// The cursors of the field's gestures: the battle's own, then the adventure screen's it borrows.
const char* const kBattleCursors[] = {"fly", "strike", "shoot", "selBad", "$Spell"};
const char* const kSharedCursors[] = {"selOk", "stop", "1", "2", "3", "4", "6", "7", "8", "9"};

// The texts of the status line, by the placeholders they fill: unit names, counts.
const char* const kStatusTexts[] = {"<UNIT> are out of control!",
                                    "Skip <UNIT>",
                                    "Select new location",
                                    "Select target",
                                    "Can't shoot",
                                    "This spell seems to have no effect!",
                                    "<SRC> vs <DST> killed <N>",
                                    "<DST> retaliate killing <N> <SRC>",
                                    "Select army to Teleport",
                                    "Select your army to Clone",
                                    "Select enemy army to Fireball",
                                    "Select enemy army to Lightning",
                                    "Select enemy undead army",
                                    "Select your army to Resurrect",
                                    "Select enemy army to Freeze",
                                    "No undead armies",
                                    "It is no undead army",
                                    "<UNIT> teleported",
                                    "<N> <UNIT> cloned",
                                    "<N> <UNIT> resurrected",
                                    "<UNIT> are frozen",
                                    "Fireball kill <N> <UNITS>",
                                    "Lightning kill <N> <UNITS>",
                                    "TurnUndead kill <N> <UNITS>"};
// The other texts of the battle: the squad's line, the victory's report, the pop-ups.
const char* const kOtherTexts[] = {"Fly",
                                   "MV: <N>",
                                   "Shoots: <N>",
                                   "HALF",
                                   "Followers killed",
                                   "Enemies killed",
                                   "Continue",
                                   "OK",
                                   "Only 1 spell per round",
                                   "Combat Spells",
                                   "Cancel",
                                   "Army",
                                   "Hero",
                                   "Give Up",
                                   "Give up?",
                                   "Yes",
                                   "No",
                                   "Victory! <NAME> spolis of war: <N>"};
// A count as wide as a battle's counts get.
constexpr char16_t kWidestCount[] = u"99999";

// One row of a form's expected children. `kind` only supplies the words of the finding; `is` makes
// the decision. As `is` takes a reference, the caller has to rule out a missing child first.
struct FormChild {
    const char* name;
    const char* kind;
    bool (*is)(Widget&);
};

// Tests by dynamic_cast, so a widget of a class derived from T counts as a T as well.
template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

// Either kind will do for "Status"; fits then measures each in its own way.
bool isTextWidget(Widget& widget) {
    return isA<Label>(widget) || isA<TextView>(widget);
}

const FormChild kTacticsChildren[] = {
    {"Field", "a BattleField", isA<BattleField>},
    {"Status", "a label or a text view", isTextWidget},
    {"Spells", "a button", isA<Button>},
    {"Menu", "a button", isA<Button>},
    {"Turn", "a button", isA<Button>},
    {"Fly", "a button", isA<Button>},
    {"Shoot", "a button", isA<Button>},
};
const FormChild kMenuChildren[] = {{"Army", "a text button", isA<ButtonText>},
                                   {"Info", "a text button", isA<ButtonText>},
                                   {"GiveUp", "a text button", isA<ButtonText>},
                                   {"Cancel", "a button", isA<Button>}};

// "Tactics" becomes "Forms\Tactics\form.txt". The same string finds the resource and names it in
// the report, so a finding always points to the path that was looked up.
NarrowString formFile(const char* form) {
    return NarrowString("Forms\\") + form + "\\form.txt";
}

// Goes through the whole list rather than stopping at the first fault, so one run names them all.
// A missing child and one of the wrong kind get different findings. It returns nothing, so callers
// that go on to use a child must look it up and test it again.
void checkChildren(CheckContext& context, Form& form, const char* name, const FormChild* children,
                   size_t count) {
    for (size_t i = 0; i < count; ++i) {
        CountedRef<Widget> child = form.findChild(children[i].name);
        if (!child)
            context.report.add(formFile(name), 0,
                               NarrowString("no \"") + children[i].name + "\": the battle needs " +
                                   children[i].kind + " of that name");
        else if (!children[i].is(*child))
            context.report.add(formFile(name), 0,
                               NarrowString("\"") + children[i].name + "\" is not " + children[i].kind);
    }
}

// Loads a form by its class; false when the form file is missing or its loading stops (the form
// check names why).
bool loadForm(CheckContext& context, Form& form, const char* name) {
    // Asked before loading, so that a missing file gets a finding of its own; a load that stops
    // for another reason adds none here.
    if (!resourceExists(formFile(name))) {
        context.report.add(formFile(name), 0, "not found: the battle loads it");
        return false;
    }
    // captureFatal holds a value only when the loading stopped, so its negation means that the
    // form is ready to use.
    return !captureFatal([&] { form.load(name); });
}

// Keeps references to the context and the numbered lines, so both must outlive it; in checkCombat
// the lines belong to the local `config`. The calls have an order: load first, and checkTiles with
// a true result before checkSiege and checkForms.
class CombatCheck {
public:
    CombatCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration, animations, units and spells as the start-up loads them; false when the
    // game stops before the battle's tables (the checks before this one name why).
    bool load(const ReadBuffer& buffer) { return loadStartupSystems(buffer); }

    // Returns nothing, because a stop in the rules does not end the run: the tiles, the siege
    // field and the forms are still checked after it.
    void checkRules() {
        if (auto fatal = captureFatal([] { CombatSys::instance().load(); }))
            problem(lineOf("CombatSys"), "the game's reading of the combat rules stops: " + *fatal);
    }

    // False when the game's reading stops.
    bool checkTiles() {
        if (auto fatal = captureFatal(TacticsMap::loadTiles)) {
            problem(lineOf("TacticsMap"), "the game's reading of the tactics map stops: " + *fatal);
            return false;
        }
        // The tile is fetched only to see whether the fetch stops, which is how a missing id shows
        // itself. The result is dropped, and each missing id gets its own finding.
        for (int id : kRegularTiles)
            if (captureFatal([id] { (void)TacticsMap::tile(id); }))
                problem(lineOf("TacticsMap"), formatString("no tile %d, which every battle lays", id));
        // The names come from the configuration tree and not from kRegularTiles, so the pictures
        // of tiles beyond those three are checked too.
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "TacticsMap");
        for (const NarrowString& name : node->childNames()) {
            // Only children that are sections themselves describe a tile; plain values beside them
            // are skipped.
            if (!node->findChild(name)->asDispatcher())
                continue;
            const NarrowString& image = TacticsMap::tile(TacticsMap::tileId(name)).image;
            // The search for the tile's section starts at the line of "TacticsMap", so a section
            // of the same name earlier in the file is not taken for it.
            checkTilePicture(image, lineOfSectionFrom(m_lines, lineOf("TacticsMap"), name));
        }
        return true;
    }

    // The castle's pieces stay off the cells where the squads start, and every starting cell
    // reaches the others over open ground, as the game's path finder walks.
    void checkSiege() {
        TacticsGrid grid;
        // Lays the pieces with the game's own function, so the grid tested is the one a siege
        // gets. If that stops, the method ends without a finding.
        if (captureFatal([&] { placeSiegeObstacles(grid); }))
            return;
        PathGrid ground(TacticsGrid::kColumns, TacticsGrid::kRows);
        // Copies the siege grid into the path finder's, cell by cell. The flag is the reverse of
        // isEmpty: a cell with a piece on it is set, an open one is not.
        for (int row = 0; row < TacticsGrid::kRows; ++row)
            for (int column = 0; column < TacticsGrid::kColumns; ++column)
                ground.set({column, row}, !grid.isEmpty({column, row}));
        // One source is enough, taking open ground as walkable in both directions: if every
        // starting cell can be reached from this one, any two of them are joined through it.
        const Point from = kSiegeStartCells[0][0];
        // Gathers the cells without a way into one finding, in the form "(5, 0), (5, 1)", instead
        // of one finding for each.
        NarrowString unreached;
        for (const auto& side : kSiegeStartCells)
            for (Point cell : side) {
                // A covered starting cell is reported with the tile standing on it and then left
                // out of the search; otherwise the same piece could bring a second finding, about
                // a missing way.
                if (!grid.isEmpty(cell)) {
                    problem(lineOf("TacticsMap"),
                            formatString("tile %d stands on (%d, %d), where a squad starts a siege",
                                         grid.at(cell), cell.x, cell.y));
                    continue;
                }
                // Each search starts from a clean grid, so that the marks of the one before cannot
                // affect its answer.
                ground.resetWave();
                if (!ground.wave(from, cell))
                    unreached += formatString("%s(%d, %d)", unreached.empty() ? "" : ", ", cell.x, cell.y);
            }
        if (!unreached.empty())
            problem(lineOf("TacticsMap"),
                    formatString("a siege field has no way from (%d, %d) to ", from.x, from.y) + unreached);
    }

    void checkForms() {
        // Puts a default hero in place before any form is built, so the forms do not meet the hero
        // that an earlier check left in the shared instance.
        MainHero::instance() = MainHero();
        CountedRef<BattleForm> battle = makeRef<BattleForm>();
        if (loadForm(m_context, *battle, "Tactics")) {
            checkChildren(m_context, *battle, "Tactics", kTacticsChildren, std::size(kTacticsChildren));
            checkField(*battle);
            // Looked up and tested again, because checkChildren reports a missing or wrong
            // "Status" but does not stop the method.
            if (CountedRef<Widget> status = battle->findChild("Status"); status && isTextWidget(*status))
                checkStatusFits(*status);
        }
        // Lets go of the battle form before the next two are made; otherwise this reference would
        // hold it to the end of the method.
        battle.reset();
        CountedRef<CombatSpellsForm> spells = makeRef<CombatSpellsForm>();
        if (loadForm(m_context, *spells, "CombatSpells"))
            checkSpellsForm(*spells);
        CountedRef<TacticsMenuPopup> menu = makeRef<TacticsMenuPopup>();
        if (loadForm(m_context, *menu, "TacticsMenu"))
            checkChildren(m_context, *menu, "TacticsMenu", kMenuChildren, std::size(kMenuChildren));
    }

private:
    // Six columns and five rows of whole cells.
    void checkField(BattleForm& form) {
        // A missing field is passed over quietly, as checkChildren has already reported it.
        CountedRef<Widget> field = form.findChild("Field");
        if (!field)
            return;
        // The size must match exactly: 6 x 48 = 288 wide and 5 x 40 = 200 high. A larger field is
        // reported just like a smaller one.
        const Rect& b = field->bounds();
        if (b.w != kCell.w * TacticsGrid::kColumns || b.h != kCell.h * TacticsGrid::kRows)
            m_context.report.add(formFile("Tactics"), 0,
                                 formatString("\"Field\" is %d x %d, not 6 x 5 cells of 48 x 40", b.w, b.h));
    }

    // Every line the battle writes there fits, with the widest unit name and count.
    void checkStatusFits(Widget& status) {
        // Found by measuring each translated name in the font of the status line, not by counting
        // letters, so the result depends on the language in use. With no units it stays empty, and
        // the lines are tested with their counts alone.
        WideString widestUnit;
        // The widget's own font comes first, then the default one. With neither, nothing can be
        // measured and the method ends.
        CountedRef<Font> font = status.font() ? status.font() : defaultFont();
        if (!font)
            return;
        for (int i = 0; i < unitDefCount(); ++i) {
            WideString name = translate(unitDefAt(i)->id);
            if (font->measure(name).w > font->measure(widestUnit).w)
                widestUnit = name;
        }
        std::vector<WideString> lines;
        for (const char* key : kStatusTexts)
            lines.push_back(filled(translate(key), widestUnit));
        // The squad's line is put together from three parts, so it is not among kStatusTexts.
        // Untranslated, it reads as the widest name followed by ", MV: 99999, Shoots: 99999".
        lines.push_back(widestUnit + u", " + filled(translate("MV: <N>"), widestUnit) + u", " +
                        filled(translate("Shoots: <N>"), widestUnit));
        for (const WideString& line : lines)
            if (!fits(status, *font, line))
                m_context.report.add(formFile("Tactics"), 0,
                                     "\"Status\" cannot hold \"" + toNarrow(line) + "\" in its font");
    }

    // Takes the text by value because the replacements change it in place. Every unit placeholder
    // gets the same widest name, so a line with two of them is tested at its worst: with "Orcs" as
    // the name, "<SRC> vs <DST> killed <N>" becomes "Orcs vs Orcs killed 99999".
    static WideString filled(WideString text, const WideString& unit) {
        for (const char16_t* placeholder : {u"<UNIT>", u"<UNITS>", u"<SRC>", u"<DST>"})
            replacePlaceholder(text, placeholder, unit);
        replacePlaceholder(text, u"<N>", kWidestCount);
        return text;
    }

    // A label holds one line; a text view as many wrapped lines as its height takes.
    static bool fits(Widget& status, Font& font, const WideString& text) {
        const Rect& b = status.bounds();
        // The cast decides how to measure. For a label only the width counts. A text view has to
        // be given the text first, because its size follows from how it wraps, and it keeps the
        // last text tried.
        auto* view = dynamic_cast<TextView*>(&status);
        if (!view)
            return font.measure(text).w <= b.w;
        view->setText(text);
        return view->textSize().w <= b.w && view->textSize().h <= b.h;
    }

    void checkSpellsForm(CombatSpellsForm& form) {
        const NarrowString file = formFile("CombatSpells");
        if (CountedRef<Widget> header = form.findChild("CHeader"); !header || !isA<Label>(*header))
            m_context.report.add(file, 0, "no label \"CHeader\": the combat spells show their title there");
        if (CountedRef<Widget> cancel = form.findChild("Cancel"); !cancel || !isA<Button>(*cancel))
            m_context.report.add(file, 0, "no button \"Cancel\": the combat spells close with it");
        const SpellSystem& spells = SpellSystem::instance();
        int slots = spells.categoryCount(SpellCategory::Combat);
        // A list with a gap is the spells' own check's finding.
        for (int i = 0; i < slots; ++i)
            if (!spells.spellAt(SpellCategory::Combat, i))
                return;
        // The child's number is the spell's Index, counted from 0: with three combat spells the
        // form needs "CItem0", "CItem1" and "CItem2". Further items in the form are not looked at.
        for (int i = 0; i < slots; ++i) {
            NarrowString name = formatString("CItem%d", i);
            if (CountedRef<Widget> item = form.findChild(name); !item || !isA<ButtonText>(*item))
                m_context.report.add(file, 0,
                                     "no text button \"" + name + "\" for the combat spell at Index " +
                                         std::to_string(i));
        }
    }

    void checkTilePicture(const NarrowString& name, int line) {
        // The image is fetched for its size only after the shared picture check has accepted it.
        if (!m_context.pictures.check(name, kFile, line))
            return;
        Size size = getImage(name)->getSize();
        if (size != kCell)
            problem(line, formatString("\"%s\" is %d x %d, not a battle cell's 48 x 40", name.c_str(), size.w,
                                       size.h));
    }

    int lineOf(const NarrowString& id) const { return lineOfSection(m_lines, id); }
    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
};

// The pictures the field draws by name: the cursors (centred in a cell) and the frost.
void checkFieldPictures(CheckContext& context) {
    // Unlike a tile, these pictures only have an upper limit, tested for each side: under 40 x 40,
    // a picture of 32 x 40 passes and one of 44 x 20 is reported. The picture's name also serves
    // as the file of the finding.
    auto check = [&](const NarrowString& name, Size limit, const char* what) {
        if (!context.pictures.check(name, name, 0))
            return;
        Size size = getImage(name)->getSize();
        if (size.w > limit.w || size.h > limit.h)
            context.report.add(
                name, 0,
                formatString("\"%s\" is %d x %d, larger than %s", name.c_str(), size.w, size.h, what));
    };
    for (const char* cursor : kBattleCursors)
        check(NarrowString("Img\\Arrows\\") + cursor, kCursorLimit, "a cursor's 40 x 40");
    for (const char* cursor : kSharedCursors)
        check(NarrowString("Img\\Arrows\\") + cursor, kCell, "a battle cell's 48 x 40");
    check("Img\\freezy", kCell, "a battle cell's 48 x 40");
}

// The blow of every strike and spell: an animation whose frames fit the struck cell.
void checkStrikeAnimation(CheckContext& context) {
    // Looked up by name first, so that a missing animation becomes a finding and createAnimation
    // is called only for one that exists.
    const AnimationDef* strike = findAnimation("Strike");
    if (!strike) {
        context.report.add(kAnimFile, 0, "no animation \"Strike\": blows, shots and spells show nothing");
        return;
    }
    CountedRef<AnimationClip> clip = createAnimation("Strike");
    // The clip is tested in the loop condition, so a null clip means no pass at all. A frame
    // without an image is skipped, and the report counts from 1: index 0 is "frame 1".
    for (int i = 0; clip && i < clip->frameCount(); ++i)
        if (CountedRef<RleSprite> frame = clip->frameImage(i)) {
            Size size = frame->getSize();
            if (size.w > kCell.w || size.h > kCell.h)
                context.report.add(
                    kAnimFile, 0,
                    formatString("frame %d of \"Strike\" is %d x %d, larger than a battle cell", i + 1,
                                 size.w, size.h));
        }
}

void checkCombatTexts(CheckContext& context) {
    // wantTexts takes one continuous span, so the two arrays are joined first. This also puts all
    // the missing texts of the battle into a single finding.
    std::vector<const char*> keys(std::begin(kStatusTexts), std::end(kStatusTexts));
    keys.insert(keys.end(), std::begin(kOtherTexts), std::end(kOtherTexts));
    context.wantTexts(keys, "battle");
}

} // namespace

void checkCombat(CheckContext& context) {
    checkFieldPictures(context);
    checkCombatTexts(context);
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (config) {
        CombatCheck check(context, config->lines);
        if (check.load(config->buffer)) {
            checkStrikeAnimation(context);
            check.checkRules();
            // A false result means that the tile table did not load, so the siege field and the
            // forms are left out.
            if (check.checkTiles()) {
                check.checkSiege();
                check.checkForms();
            }
        }
    }
    // Both calls stand outside the conditions, so they also run when there is no configuration or
    // the start-up stopped, and the next check does not inherit this one's tables.
    TacticsMap::clear();
    releaseStartupSystems();
}
