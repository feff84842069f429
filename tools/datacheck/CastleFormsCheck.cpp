// The forms of the castle screens and of the contracts, loaded by their classes on the configuration:
// their children and kinds, the hall's backdrop, the king's soldiers' prices, the villains'
// descriptions whole in the contract forms' lines, and the texts these screens show.
#include <set>

#include "engine/core/LanguageTable.h"
#include "engine/gui/Animation.h"
#include "engine/gui/NumField.h"
#include "engine/gui/PopupForm.h"
#include "engine/gui/TextView.h"
#include "game/shell/InfoIcons.h"
#include "game/world/CastleMainForm.h"
#include "game/world/CastleOfKingForm.h"
#include "game/world/CastleRecruitForm.h"
#include "game/world/KingAudienceForm.h"
#include "game/world/RemoveGarrisonForm.h"
#include "game/world/SelectContractForm.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormClassCheck.h"
#include "tools/datacheck/StartupSystems.h"

namespace {

// Builds the castle and contract forms through their own classes on a newly filled world and
// reports what does not match: children, the hall's picture, prices and texts. checkCastleForms
// drives it: it checks the text keys, loads the start-up systems, the world and the villains,
// compares the prices, then hands the table of castleForms to the shared form checker. Two kinds
// of entry carry a further check, checkHallBack or checkVillainTexts. The latter reads the villain
// registry, so the villains must be loaded before the forms are checked.
const ChildKind kAnimation = {"an animation", isA<Animation>};
const ChildKind kNumField = {"a numeric field", isA<NumField>};
const ChildKind kGoldIcon = {"a GoldInfo", isA<GoldInfo>};

// Serves both as the resource to read and as the file name that the price findings carry.
constexpr char kFile[] = "ov.ini";
constexpr Size kHallSize{320, 240};

// The texts of the castle screens and the contract forms.
constexpr const char* kCastleTexts[] = {"Prev",
                                        "OK",
                                        "Next",
                                        "Cancel",
                                        "No contract selected",
                                        "Click to return into game",
                                        "Garrison",
                                        "Remove",
                                        "Select army to remove",
                                        "Select army to garrison",
                                        "<UNIT>: <N>",
                                        "<UNIT>: <N> gold",
                                        "N/A",
                                        "GP=<N>",
                                        "Castle of King Ardamir",
                                        "Recruit Soldiers",
                                        "Audience with the King",
                                        "Return",
                                        "Continue",
                                        "King Ardamir proclaims",
                                        "My dear <NAME>,",
                                        "My dear <NAME>,|F",
                                        "you must capture <N> villains",
                                        "Congratulations, <NAME>, I now promote you to <TITLE>",
                                        "Hurry and recover my Scepter of Vessarin"};

// Gives the form checker a factory instead of a finished form, so nothing is built until it is
// called. The typed reference lives to the end of the return expression, so the base reference has
// its own hold before the first one lets go. It fits only classes that are built without
// arguments.
template <typename FormType> std::function<CountedRef<Form>()> maker() {
    return [] { return CountedRef<Form>(makeRef<FormType>().get()); };
}

// A hall without a background and one of another size give the same finding. The null test stands
// first because getSize needs a picture; the size must then match exactly, so 320 x 200 is
// reported.
void checkHallBack(CheckContext& context, Form& form, const NarrowString& file) {
    const CountedRef<RleSprite>& back = form.background();
    if (!back || back->getSize() != kHallSize)
        context.report.add(file, 0, "the castle hall needs a Back of 320 x 240");
}

// Every villain's description, placed and found as in play, in the lines of "Info1" and "Info2".
void checkVillainTexts(CheckContext& context, Form& form, const NarrowString& file) {
    const VillainRegistry& villains = VillainRegistry::instance();
    for (int i = 0; i < villains.count(); ++i) {
        const CountedRef<Villain> villain = villains.at(i);
        // Set ahead of the two text calls, so both texts come from a villain already marked as
        // located. The flag is not set back here.
        villain->setLocated(true);
        const std::pair<const char*, WideString> texts[] = {{"Info1", villainInfoText(*villain)},
                                                            {"Info2", villainFeaturesText(*villain)}};
        for (const auto& [child, text] : texts) {
            // The cast gives null for an absent child as well as for one of another kind. Both are
            // passed over without a finding, because the children listed in castleForms already
            // ask for "Info1" and "Info2" as text views.
            auto* view = dynamic_cast<TextView*>(form.findChild(child).get());
            if (!view)
                continue;
            // The text goes in before textSize is asked, since the size is that of the text the
            // view holds. Only the height is compared: in a view 60 high, a text of 60 passes and
            // one of 72 is reported.
            view->setText(text);
            context.checkGlyphs(text, file, 0);
            if (view->textSize().h > view->bounds().h)
                context.report.add(file, 0,
                                   formatString("\"%s\" does not hold the texts of %s in its lines", child,
                                                villain->name().c_str()));
        }
    }
}

// Three single children and five rows of three make 18 entries. Building the rows in a loop keeps
// the kinds of all five alike: two labels, then a numeric field.
std::vector<ExpectedChild> recruitChildren() {
    std::vector<ExpectedChild> children = {{"Recruit", kLabel}, {"GP", kLabel}, {"Exit", kButton}};
    static const char* const kRows[][3] = {{"Name1", "Limit1", "Count1"},
                                           {"Name2", "Limit2", "Count2"},
                                           {"Name3", "Limit3", "Count3"},
                                           {"Name4", "Limit4", "Count4"},
                                           {"Name5", "Limit5", "Count5"}};
    for (const auto& row : kRows) {
        children.push_back({row[0], kLabel});
        children.push_back({row[1], kLabel});
        children.push_back({row[2], kNumField, false});
    }
    return children;
}

// One entry per form: its name, its factory, its children, a flag and, for some, a further check.
// "CastleRemove" writes its own factory because its class takes a constructor argument, null here,
// which maker cannot pass. checkVillainTexts belongs only to entries that list "Info1" and
// "Info2".
std::vector<ShellForm> castleForms() {
    const ExpectedChild contractChildren[] = {
        {"View", kAnimation, false}, {"Info1", kTextView, false}, {"Info2", kTextView, false}};
    std::vector<ExpectedChild> choice(std::begin(contractChildren), std::end(contractChildren));
    for (const char* button : {"OK", "Prev", "Next", "Cancel"})
        choice.push_back({button, kButton});
    // Starts again from the three shared children, not from the finished choice list, so the four
    // buttons added there stay out: choice ends with seven entries, info with four.
    std::vector<ExpectedChild> info(std::begin(contractChildren), std::end(contractChildren));
    info.push_back({"OK", kButton, false});
    return {
        {"CastleMain",
         maker<CastleMainForm>(),
         {{"Warrior", kAnimation, false}, {"GoldInfo", kGoldIcon, false}},
         false,
         checkHallBack},
        {"CastleRemove",
         [] { return CountedRef<Form>(makeRef<RemoveGarrisonForm>(nullptr).get()); },
         {{"Exit", kButton},
          {"Switch", kButton},
          {"Item0", kButton, false},
          {"Item1", kButton, false},
          {"Item2", kButton, false},
          {"Item3", kButton, false},
          {"Item4", kButton, false},
          {"Castle", kLabel, false},
          {"Prompt", kLabel},
          {"GP", kLabel, false}},
         true},
        {"CastleOfKing",
         maker<CastleOfKingForm>(),
         {{"Title", kLabel}, {"Recruit", kButton}, {"Audience", kButton}, {"Exit", kButton}},
         true},
        {"CastleRecruit", maker<CastleRecruitForm>(), recruitChildren(), true},
        {"KingAudience", maker<KingAudienceForm>(), {{"Text", kTextView}, {"Exit", kButton}}, true},
        {"SelectContract", maker<SelectContractForm>(), choice, true, checkVillainTexts},
        // Without a contract its class has no villain to show: the children alone.
        {"ContractInfo", maker<ClosablePopupForm>(), info, true, checkVillainTexts},
    };
}

// The recruit form looks each soldier up in the unit table (the game ends on one it lacks) and
// divides the gold by his price.
void checkRoyalPrices(CheckContext& context, const std::vector<NumberedLine>& lines) {
    for (const RoyalUnit& royal : kRoyalUnits) {
        const DefUnit* unit = nullptr;
        // The scan ends at the first unit with the id, since a found unit makes the loop condition
        // false. A null left after it means that the table lacks the soldier.
        for (int i = 0; i < unitDefCount() && !unit; ++i)
            if (unitDefAt(i)->id == royal.id)
                unit = unitDefAt(i);
        // The two findings point to different places: a missing unit has no section of its own, so
        // "Army" is named, while a bad price is reported at the unit's section. A Cost of 0 or -5
        // is reported, a Cost of 1 passes.
        if (!unit)
            reportConfigLine(context, kFile, lines, lineOfSection(lines, "Army"),
                             formatString("the king's castle sells \"%s\", a unit \"Army\" lacks: his "
                                          "recruit form ends the game",
                                          royal.id));
        else if (unit->cost <= 0)
            reportConfigLine(context, kFile, lines, lineOfSection(lines, royal.id),
                             formatString("the king's castle sells \"%s\" at Cost %d: his recruit form "
                                          "needs a price above 0",
                                          royal.id, unit->cost));
    }
}

} // namespace

void checkCastleForms(CheckContext& context) {
    // Needs only the language keys, so it stands before the configuration is read and runs even
    // for a data set without one.
    context.wantTexts(kCastleTexts, "the castles and contracts");
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    // Leaving here needs no release, because no system has been loaded yet.
    if (!config)
        return;
    // The start-up's systems and a new game's villains; the checks of each report why they stop.
    if (loadStartupSystems(config->buffer)) {
        // Has to come before any form loads, as the "CastleMain" entry expects a GoldInfo among
        // its children.
        registerInfoIcons();
        // The order counts: the world first, then the definitions, then their distribution. A
        // fatal stop skips the steps after it, but the checks below still run; with no villains
        // loaded, the loop of checkVillainTexts simply makes no pass.
        captureFatal([] {
            World::instance().load();
            VillainRegistry::instance().loadDefinitions();
            VillainRegistry::instance().distribute();
        });
        checkRoyalPrices(context, config->lines);
        checkFormClasses(context, castleForms());
    }
    // Stands outside the condition, so a start-up that stopped halfway is released too.
    releaseStartupSystems();
}
