// The rules of time and the spells of ov.ini read as the game reads them ("Rules", "Spells"), their
// texts in the language file, and the week report's form loaded by its own class.
#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "game/world/SpellSystem.h"
#include "game/world/TimeSystem.h"
#include "game/world/UnitTables.h"
#include "game/world/WeekReportForm.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kReportForm[] = "Forms\\WeekReport\\form.txt";

// Both bounds are allowed values: StepsPerDay passes at 8 and at 16, and is reported at 7 or 17.
struct Range {
    const char* key;
    int low, high;
};
// checkRules pairs these entries by position with the values it reads, so the order here and there
// must stay the same.
const Range kRules[] = {{"StepsPerDay", 8, 16}, {"DaysPerWeek", 5, 7}};
constexpr int kLowestCost = 100;
constexpr int kHighestCost = 2000;
// Indexed by the number of a SpellCategory, so the names must stand in the order of its values.
const char* const kCategories[] = {"Combat", "Adventure"};

// The texts the time system, the search and the spells translate.
const char* const kTexts[] = {"Time Stop: <N>",
                              "Days Left: <N>",
                              "Week #<N> of <UNIT>",
                              "All <UNIT> dwellings are repopulated",
                              "Budget for week #<N>",
                              "On Hand",
                              "Payment",
                              "Boat",
                              "Army",
                              "Balance",
                              "Leave",
                              "OK",
                              "Continue",
                              "Search...",
                              "Yes",
                              "No",
                              "Your search of this area has revealed nothing.",
                              "You cant cast spells"};

// load comes first and must succeed, since the other methods read the configuration root it
// builds. checkSpells fills the shared SpellSystem, which is left loaded for checkTimeAndSpells to
// clear. The context and the lines are references and must outlive the object.
class TimeCheck {
public:
    TimeCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration and the units as the start-up loads them; false when the game stops before.
    bool load(const ReadBuffer& buffer) {
        ReadBuffer copy = buffer;
        // The units are loaded only after a parse that went through, because they are read from
        // the root it built.
        return !captureFatal([&] { parseConfig(&createRootDispatcher(), copy); }) &&
               !captureFatal(loadArmyDefs);
    }

    void checkRules() {
        // A local TimeSystem takes the rules, so there is no shared state to clear afterwards.
        TimeSystem time;
        if (auto fatal = captureFatal([&] { time.loadRules(); })) {
            problem(lineOf("Rules"), "the game's reading of the rules stops: " + *fatal);
            return;
        }
        const int values[] = {time.stepsPerDay(), time.daysPerWeek()};
        for (int i = 0; i < 2; ++i)
            if (values[i] < kRules[i].low || values[i] > kRules[i].high)
                problem(lineOf("Rules"), formatString("Rules.%s is %d, not %d to %d", kRules[i].key,
                                                      values[i], kRules[i].low, kRules[i].high));
    }

    // False when the game's reading stops.
    bool checkSpells() {
        // The spells must be loaded before anything below: isConfigured and checkGaps both ask the
        // shared SpellSystem.
        if (auto fatal = captureFatal([] { SpellSystem::instance().load(); })) {
            problem(lineOf("Spells"), "the game's reading of the spells stops: " + *fatal);
            return false;
        }
        const SpellSystem& spells = SpellSystem::instance();
        NarrowString missing;
        // Two lists are compared: the chain from firstSpell holds the spells of the code, the
        // SpellSystem those that ov.ini configures. Each missing id is put in front of the earlier
        // ones, so A and then B are reported as "B, A".
        for (SpellBase* spell = firstSpell(); spell; spell = spell->next())
            if (!isConfigured(spell->id()))
                missing = spell->id() + (missing.empty() ? "" : ", ") + missing;
        if (!missing.empty())
            problem(lineOf("Spells"), "spells that no town can sell, not in \"Spells\": " + missing);
        for (int c = 0; c < kSpellCategories; ++c)
            checkGaps(SpellCategory(c));
        for (int i = 0; i < spells.spellCount(); ++i) {
            const SpellBase& spell = spells.spell(i);
            if (spell.cost() < kLowestCost || spell.cost() > kHighestCost)
                problem(lineOf(spell.id()), formatString("%s costs %d, not %d to %d", spell.id().c_str(),
                                                         spell.cost(), kLowestCost, kHighestCost));
        }
        // True means only that the reading went through; the problems reported above do not change
        // it.
        return true;
    }

    // Every spell's name and every text of time; the notice of the teacher holds "11" and then
    // "19", once each, where the teacher's cell goes.
    void checkTexts() {
        // This test must stay first: wantEntry and the check of the notice both use languageKeys
        // without asking again.
        if (!m_context.languageKeys)
            return;
        NarrowString missing;
        for (SpellBase* spell = firstSpell(); spell; spell = spell->next())
            wantEntry(spell->id(), missing);
        for (const char* key : kTexts)
            wantEntry(key, missing);
        if (!missing.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the texts of time and spells: " + missing);
        const WideString notice = translate("You cant cast spells");
        const size_t x = notice.find(u"11");
        const size_t y = notice.find(u"19");
        // A notice without an entry is already in the missing list, so it is not reported twice.
        // In "at 11,19" x is 3 and y is 6, and 6 is not below 3 + 2, so the order is right.
        // Searching again from x + 1 also finds overlaps: "111" counts as two. The tests for npos
        // come first, because npos + 1 would wrap to 0 and restart the search at the beginning.
        if (m_context.languageKeys->count("You cant cast spells") &&
            (x == WideString::npos || y == WideString::npos || y < x + 2 ||
             notice.find(u"11", x + 1) != WideString::npos || notice.find(u"19", y + 1) != WideString::npos))
            m_context.report.add(
                m_context.languageFile, 0,
                "\"You cant cast spells\" does not hold \"11\" once and then \"19\" once, where "
                "the teacher's cell goes");
    }

private:
    // The spell lists show every position of a category: one without a spell is a gap.
    void checkGaps(SpellCategory category) {
        const SpellSystem& spells = SpellSystem::instance();
        NarrowString gaps;
        // Positions count from 0 and the empty ones are joined into one report: with 1 and 3
        // empty, gaps becomes "1, 3".
        for (int i = 0; i < spells.categoryCount(category); ++i)
            if (!spells.spellAt(category, i))
                gaps += formatString("%s%d", gaps.empty() ? "" : ", ", i);
        if (!gaps.empty())
            problem(lineOf("Spells"), formatString("Spells.%s has no spell at Index %s: its list has a gap",
                                                   kCategories[int(category)], gaps.c_str()));
    }
    static bool isConfigured(const NarrowString& id) {
        const SpellSystem& spells = SpellSystem::instance();
        for (int i = 0; i < spells.spellCount(); ++i)
            if (spells.spell(i).id() == id)
                return true;
        return false;
    }
    // Adds the key to the end of missing when the language file lacks it, so one report can name
    // them all. The caller must have made sure that languageKeys is there.
    void wantEntry(const NarrowString& key, NarrowString& missing) const {
        if (!m_context.languageKeys->count(key))
            missing += (missing.empty() ? "" : ", ") + key;
    }
    int lineOf(const NarrowString& id) const { return lineOfSection(m_lines, id); }
    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
};

// The cast also accepts classes derived from T, so a special kind of label still counts as a
// Label.
template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

// The week report loaded by its class: each child the class fills, of the kind that shows its text,
// and the panel listed last.
void checkWeekReportForm(CheckContext& context) {
    // Tested before the load, so that an absent file gets its own message; a load that stops is
    // passed over silently below.
    if (!resourceExists(kReportForm)) {
        context.report.add(kReportForm, 0, "not found: the game loads it");
        return;
    }
    // A default budget is enough, as only the children's names and kinds are looked at, not the
    // figures they show.
    CountedRef<WeekReportForm> form = makeRef<WeekReportForm>(WeekBudget());
    if (captureFatal([&] { form->load("WeekReport"); }))
        return; // the form check reports why the game's loading stops
    std::vector<NarrowString> labels = {"Budget", "Army"};
    // Each prefix is a format for the row number: "SField%d" gives SField0 to SField4. Four
    // prefixes with five rows and the two names above make 22 labels.
    for (const char* prefix : {"SField%d", "Field%d", "Army%d", "NArmy%d"})
        for (int i = 0; i < 5; ++i)
            labels.push_back(formatString(prefix, i));
    for (const NarrowString& name : labels) {
        // A child that is absent and one of another kind get the same report; the null test must
        // come first, since isA takes a reference.
        CountedRef<Widget> child = form->findChild(name);
        if (!child || !isA<Label>(*child))
            context.report.add(kReportForm, 0, "no label \"" + name + "\": the week report fills one");
    }
    CountedRef<Widget> ok = form->findChild("OK");
    if (!ok || !isA<ButtonText>(*ok))
        context.report.add(kReportForm, 0, "no text button \"OK\": the week report closes with it");
    const auto& children = form->children();
    // A form without children gives a null layer, as does a last child that is not an Image. The
    // panel must also have a picture and no name, so a named Image in last place is reported too.
    auto* layer = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
    if (!layer || !layer->image() || !layer->name().empty())
        context.report.add(kReportForm, 0,
                           "the last element is not the pop-up's panel (a Layer with a picture)");
}

} // namespace

void checkTimeAndSpells(CheckContext& context) {
    // Done before ov.ini is read, so the form is checked even when that file cannot be.
    checkWeekReportForm(context);
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    TimeCheck check(context, config->lines);
    if (check.load(config->buffer)) {
        check.checkRules();
        // The texts are checked only when the spells could be read.
        if (check.checkSpells())
            check.checkTexts();
    }
    // Also runs when load or checkSpells stopped halfway, so the next check does not find
    // leftovers in the shared systems.
    SpellSystem::instance().clear();
    clearArmyDefs();
    releaseRootDispatcher();
}
