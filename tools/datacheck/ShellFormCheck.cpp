// The start menu's and the credits' forms: loaded by their own form classes, with the children,
// their kinds and their texts that those classes expect.
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/core/Strings.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Button.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/Credits.h"
#include "game/shell/HeroInfoForm.h"
#include "game/shell/InfoIcons.h"
#include "game/shell/NewGameScreens.h"
#include "game/shell/StartMenu.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormClassCheck.h"

namespace {

// Builds forms through their own classes and compares the result with tables of expected children,
// each with a name, a kind and whether it must have a text. checkFormClasses walks such a table,
// lets checkChildren do the common comparison and then calls the form's own extra check if it has
// one. The start menu and the credits go straight through it. The game's screens run inside
// withGameConfiguration, which fills the global configuration, animations, armies and hero
// beforehand and clears them afterwards. Pictures, icon animations and difficulty texts are
// checked in that same scope, since they depend on the loaded data.
const ChildKind kContractIcon = {"a ContractInfo", isA<ContractInfo>};
const ChildKind kWeaponIcon = {"a WeaponInfo", isA<WeaponInfo>};
const ChildKind kSpellIcon = {"a SpellInfo", isA<SpellInfo>};
const ChildKind kPiecesIcon = {"a MapPieces", isA<MapPieces>};
const ChildKind kGoldIcon = {"a GoldInfo", isA<GoldInfo>};

// The table is built once, on the first call. Each entry holds a function instead of a form, so
// nothing is constructed until checkFormClasses calls make(). The closing bool is panelLast, true
// for a pop-up whose last element must be its panel.
const std::vector<ShellForm>& shellForms() {
    static const std::vector<ShellForm> forms = {
        {"Start",
         [] { return CountedRef<Form>(makeRef<StartForm>().get()); },
         {{"New Game", kButton},
          {"Load Game", kButton},
          {"Cred", kButton},
          {"Language", kButton},
          {"Options", kButton},
          {"Exit", kButton},
          {"Orvane", kLabel}},
         false},
        {"Cred",
         [] { return CountedRef<Form>(makeRef<CreditsForm>().get()); },
         {{"OV", kTextView}, {"Prog", kTextView}, {"Cancel", kButton}},
         true},
    };
    return forms;
}

// Compares one loaded form with its table entry. Findings do not stop the loop, so a single run
// names all the children that are missing or of the wrong kind.
void checkChildren(CheckContext& context, const ShellForm& shell, Form& form, const NarrowString& file) {
    for (const ExpectedChild& expected : shell.children) {
        CountedRef<Widget> child = form.findChild(expected.name);
        if (!child) {
            context.report.add(file, 0,
                               NarrowString("no \"") + expected.name + "\": the form class needs " +
                                   expected.kind.name + " of that name");
            // The tests below dereference the child, so a missing one ends its turn here. A child
            // of the wrong kind goes on and has its text checked too.
            continue;
        }
        if (!expected.kind.is(*child))
            context.report.add(file, 0,
                               NarrowString("\"") + expected.name + "\" is not " + expected.kind.name);
        // Entries with text set to false may be empty, as the edit field "Hero Name" may. Their
        // glyphs are checked all the same when there is a text.
        if (expected.text && child->text().empty())
            context.report.add(file, 0, NarrowString("\"") + expected.name + "\" gets no text");
        context.checkGlyphs(child->text(), file, 0);
    }
    if (!shell.panelLast)
        return;
    const auto& children = form.children();
    // The panel must be a nameless Image that holds a picture. A form without children gives a
    // null layer here and so gets the same finding.
    auto* layer = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
    if (!layer || !layer->image() || !layer->name().empty())
        context.report.add(file, 0, "the last element is not the pop-up's panel (a Layer with a picture)");
}

} // namespace

// Runs the common checks for each form of the table. A form that is not found or does not load is
// skipped, and the next one still gets its turn.
void checkFormClasses(CheckContext& context, const std::vector<ShellForm>& forms) {
    for (const ShellForm& shell : forms) {
        const NarrowString file = NarrowString("Forms\\") + shell.form + "\\form.txt";
        if (!resourceExists(file)) {
            context.report.add(file, 0, "not found: the game loads it");
            continue;
        }
        // Declared outside the lambda, so that the form built under captureFatal is still there
        // for the checks after it.
        CountedRef<Form> form;
        if (auto fatal = captureFatal([&] {
                form = shell.make();
                form->load(shell.form);
            })) {
            continue; // the form check reports why the game's loading stops
        }
        checkChildren(context, shell, *form, file);
        // The extra check is optional and comes after checkChildren, so it can leave missing
        // children unreported.
        if (shell.more)
            shell.more(context, *form, file);
    }
}

void checkShellForms(CheckContext& context) {
    checkFormClasses(context, shellForms());
}

namespace {

constexpr int kCell = 48;
// Cells along each side of the map view, 5 * 48 = 240 pixels in all. checkNamedPictures uses the
// same count for the bricks of the map picture.
constexpr int kCells = 5;
const char* const kHeroClasses[] = {"Knight", "Paladin", "Sorceress", "Barbarian"};

// The map view: A1..E5 text-less labels on the exact 48 x 48 grid from (0, 0), every one listed
// before the first picture layer (so that no layer lies over a cell and takes its taps).
void checkGameGrid(CheckContext& context, Form& form, const NarrowString& file) {
    const auto& children = form.children();
    // Starts one past the last child, so that in a form without a picture layer no cell counts as
    // listed after one.
    size_t firstLayer = children.size();
    // Only a nameless Image counts as a layer. An image with a name is an element of its own and
    // does not end the search.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->name().empty() && dynamic_cast<Image*>(children[i].get())) {
            firstLayer = i;
            break;
        }
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column) {
            // The letter gives the row and the digit the column, counted from 1. Row 1 and column
            // 2 give "B3", whose bounds must start at x = 96, y = 48.
            NarrowString name = formatString("%c%d", 'A' + row, column + 1);
            CountedRef<Widget> cell = form.findChild(name);
            if (!cell) {
                context.report.add(file, 0, "no map cell \"" + name + "\"");
                continue;
            }
            Rect want{column * kCell, row * kCell, kCell, kCell};
            if (cell->bounds() != want)
                context.report.add(file, 0,
                                   formatString("\"%s\" is not the cell %d,%d,%d,%d", name.c_str(), want.x,
                                                want.y, want.right(), want.bottom()));
            if (!dynamic_cast<Label*>(cell.get()) || !cell->text().empty())
                context.report.add(file, 0,
                                   "\"" + name + "\" is not a text-less label (a cell takes no input)");
            // The position in children() is the order in the form, compared with the first layer's
            // index. Equality needs no finding, as the child at that index is the nameless layer
            // itself.
            auto at = std::find(children.begin(), children.end(), cell);
            if (size_t(at - children.begin()) > firstLayer)
                context.report.add(file, 0, "\"" + name + "\" is listed after a picture layer");
        }
}

// The status line holds its longest text in its font, and the week shown under it while it is held
// lies on the backdrop: a child there would cover it.
void checkGameStatus(CheckContext& context, Form& form, const NarrowString& file) {
    CountedRef<Widget> status = form.findChild("Status");
    CountedRef<Font> small = fontByName(kStatusFont);
    // A missing "Status" has been reported by checkChildren already, and without the font there is
    // nothing to measure with.
    if (!status || !small)
        return;
    // The key is translated with its "<N>" still in place, and only the result gets the number.
    // 999 stands in for a number of three digits, so "Days Left: <N>" is measured as "Days Left:
    // 999" where the translation equals the key.
    for (const char* key : {"Days Left: <N>", "Time Stop: <N>"}) {
        WideString text = translate(key);
        replacePlaceholder(text, u"<N>", u"999");
        if (small->measure(text).w > status->bounds().w)
            context.report.add(file, 0, "\"Status\" is narrower than \"" + toNarrow(text) + "\" in its font");
    }
    const Rect& s = status->bounds();
    CountedRef<Font> font = defaultFont();
    // The area starts 2 pixels below the status line and is 48 wide and 40 plus one line of the
    // default font high. With "Status" at x = 0, y = 10, 12 high, and a font 8 high, it is {0, 24,
    // 48, 48}.
    Rect week{s.x, s.y + s.h + 2, 48, 40 + (font ? font->height() : 0)};
    for (const CountedRef<Widget>& child : form.children()) {
        // A copy, because intersect() changes the rectangle it is called on.
        Rect overlap = child->bounds();
        overlap.intersect(week);
        if (child != status && !overlap.isEmpty())
            context.report.add(file, 0, "\"" + child->name() + "\" covers the week shown under \"Status\"");
    }
}

// The extra check of the "Game" entry in gameScreenForms, called by checkFormClasses once the form
// has loaded.
void checkGameForm(CheckContext& context, Form& form, const NarrowString& file) {
    checkGameGrid(context, form, file);
    checkGameStatus(context, form, file);
}

// Built once by a lambda, because the children of "HeroParams" and "HeroInfo" are partly put
// together in loops. As in shellForms, the forms themselves are made later, by checkFormClasses.
const std::vector<ShellForm>& gameScreenForms() {
    static const std::vector<ShellForm> forms = [] {
        std::vector<ExpectedChild> params = {
            {"Hero", kImage, false}, {"Enter Your Name", kLabel}, {"Hero Name", kEdit, false},
            {"RandMaps", kCheckBox}, {"Title", kLabel},           {"VKbd", kButton},
            {"EnterName", kButton},  {"Start Game", kButton},     {"Info", kButton},
            {"Cancel", kButton},     {"Difficulty", kLabel},      {"Days", kLabel},
            {"Score", kLabel},
        };
        static const char* const digits[] = {"0", "1", "2", "3"};
        // Static, because the entries are made from c_str() and the table outlives this lambda.
        // All twelve strings are in place before the first pointer is taken, so no later growth of
        // the vector can move them.
        static std::vector<NarrowString> names;
        names.reserve(12);
        for (const char* digit : digits)
            for (const char* prefix : {"Difficulty", "Days", "Score"})
                names.push_back(NarrowString(prefix) + digit);
        // The names run by digit and then by prefix, so every third one is a "Difficulty": index 0
        // is "Difficulty0", a radio button, 1 and 2 are the labels "Days0" and "Score0", and 3 is
        // "Difficulty1". Changing the order of the loops above would break the i % 3 test.
        for (size_t i = 0; i < names.size(); ++i)
            params.push_back({names[i].c_str(), i % 3 == 0 ? kRadio : kLabel});
        std::vector<ExpectedChild> info = {{"Leadership", kLabel}, {"Commission", kLabel},
                                           {"Gold", kLabel},       {"Spell power", kLabel},
                                           {"Max spells", kLabel}, {"Cancel", kButton}};
        static const char* const slots[] = {"Squad1", "Squad2", "Squad3", "Squad4", "Squad5",
                                            "Count1", "Count2", "Count3", "Count4", "Count5"};
        // The first five slots are the "Squad" images and the last five the "Count" labels. None
        // of them has to carry a text.
        for (int i = 0; i < 10; ++i)
            info.push_back({slots[i], i < 5 ? kImage : kLabel, false});
        return std::vector<ShellForm>{
            {"SelectHero",
             [] { return CountedRef<Form>(makeRef<SelectHeroForm>().get()); },
             {{"Status", kLabel},
              {"Knight", kButton},
              {"Paladin", kButton},
              {"Sorceress", kButton},
              {"Barbarian", kButton},
              {"Exit", kButton}},
             false},
            {"HeroParams", [] { return CountedRef<Form>(makeRef<HeroParamsForm>().get()); }, params, false},
            {"HeroInfo", [] { return CountedRef<Form>(makeRef<HeroInfoForm>().get()); }, info, true},
            {"Game",
             [] { return CountedRef<Form>(makeRef<GameForm>().get()); },
             {{"Status", kLabel, false},
              {"Fly", kButton, false},
              {"Land", kButton, false},
              {"Exit", kButton, false},
              {"Info", kButton, false},
              {"Army", kButton, false},
              {"Towns", kButton, false},
              {"Castles", kButton, false},
              {"Map", kButton, false},
              {"Menu", kButton, false},
              {"Villain", kContractIcon, false},
              {"WeaponInfo", kWeaponIcon, false},
              {"SpellInfo", kSpellIcon, false},
              {"MapPieces", kPiecesIcon, false},
              {"GoldInfo", kGoldIcon, false}},
             false,
             checkGameForm},
        };
    }();
    return forms;
}

// The pictures the screens load by name; the arrows are also the battle's.
void checkNamedPictures(CheckContext& context) {
    // There is no "5" among the arrows; "stop" and "selOk" are held to the same size as the
    // directions.
    const char* const arrows[] = {"1", "2", "3", "4", "6", "7", "8", "9", "stop", "selOk"};
    std::vector<NarrowString> names;
    for (const char* arrow : arrows)
        names.push_back(NarrowString("Img\\Arrows\\") + arrow);
    for (const char* ui : {"NoContract", "NoWeapon", "NoSpell", "map", "brick", "gold"})
        names.push_back(NarrowString("Img\\UI\\") + ui);
    names.push_back("Img\\$HiCell");
    for (const char* heroClass : kHeroClasses)
        names.push_back(NarrowString("Img\\Heroes\\") + heroClass);
    // Only pictures that pass the check go into this set. The size tests below rely on it to leave
    // out the others, which then get no second finding.
    std::set<NarrowString> present;
    for (const NarrowString& name : names)
        if (context.pictures.check(name, name, 0))
            present.insert(name);
    // Gives a null reference for a picture that failed, without calling getImage for it, so each
    // use below tests for null first.
    auto picture = [&](const NarrowString& name) {
        return present.count(name) ? getImage(name) : CountedRef<RleSprite>();
    };
    for (const char* arrow : arrows) {
        NarrowString name = NarrowString("Img\\Arrows\\") + arrow;
        CountedRef<RleSprite> image = picture(name);
        if (image && image->getSize() != Size{48, 40})
            context.report.add(name, 0, "is not 48 x 40");
    }
    CountedRef<RleSprite> map = picture("Img\\UI\\map");
    CountedRef<RleSprite> brick = picture("Img\\UI\\brick");
    // Five bricks along each side plus 2 pixels: bricks of 20 x 16 need a map of 102 x 82. Nothing
    // is compared unless both pictures are there.
    if (map && brick &&
        map->getSize() != Size{brick->getSize().w * kCells + 2, brick->getSize().h * kCells + 2})
        context.report.add("Img\\UI\\map", 0, "is not five bricks and two pixels square");
}

// One finding for both: a data set without them lacks the whole set of icon animations.
void checkIconAnimations(CheckContext& context) {
    NarrowString wrong;
    for (const char* name : {"SiegeWeapon", "SpellInfo"}) {
        // Needs the animations loaded by withGameConfiguration. A clip that is missing and one
        // with another number of frames end up in the same list.
        CountedRef<AnimationClip> clip = createAnimation(name);
        if (!clip || clip->frameCount() != 4)
            wrong += NarrowString(wrong.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    if (!wrong.empty())
        context.report.add("anim.ini", 0,
                           "the status icons' animations of 4 frames are missing or wrong: " + wrong);
}

// The new-game screen shows each difficulty's name (a language key, which the hero's check
// looks up) and its score factor as texts.
void checkDifficultyTexts(CheckContext& context) {
    // The levels 0 to 3 match the digits of the "HeroParams" children in gameScreenForms, so a
    // level added there has to be added here as well.
    for (int j = 0; j < 4; ++j) {
        NarrowString level = formatString("HardLevels.%d", j);
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), level);
        NarrowString text;
        for (const char* key : {"Difficulty", "Score"}) {
            // Without its node a level gets both findings, for example "HardLevels.2.Difficulty"
            // and "HardLevels.2.Score". The text read is not used further; what counts is that the
            // value is a string.
            ConfigValue* value = node ? Dispatcher::findValue(node.get(), key) : nullptr;
            if (!value || !value->getString(text))
                context.report.add("ov.ini", 0, level + "." + key + " is not a string");
        }
    }
}

} // namespace

// Runs body with the game's global data in place. If ov.ini is missing or cannot be read, or one
// of the loads stops, body is skipped and nothing is reported here.
void withGameConfiguration(CheckContext& context, const std::function<void()>& body) {
    std::optional<ReadBuffer> buffer;
    if (resourceExists("ov.ini"))
        buffer = context.readResource("ov.ini", "ov.ini");
    // The && chain fixes the order: the configuration is parsed into the new root first, then come
    // the animations and then the armies. The first step that fails keeps the later ones from
    // running.
    if (buffer && !captureFatal([&] { parseConfig(&createRootDispatcher(), *buffer); }) &&
        !captureFatal(loadAnimations) && !captureFatal(loadArmyDefs)) {
        registerInfoIcons();
        // The hero gets a class before body runs, so the screens are built for a hero who has one.
        MainHero::instance().setClassName("Knight");
        body();
    }
    // Outside the if, so that a load that stopped halfway is cleared too and the next check does
    // not start with leftovers. The root is released last, after the tables.
    MainHero::instance() = MainHero();
    clearArmyDefs();
    resetAnimations();
    releaseRootDispatcher();
}

// All four checks share one loaded configuration. They have to stay inside the lambda, since the
// globals they read are cleared as soon as it returns.
void checkGameScreens(CheckContext& context) {
    withGameConfiguration(context, [&] {
        checkFormClasses(context, gameScreenForms());
        checkNamedPictures(context);
        checkIconAnimations(context);
        checkDifficultyTexts(context);
    });
}
