// The unit roster of ov.ini read as the game reads it: the units the game names, four battle
// pictures per unit and a language entry for every unit and source.
#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationClip.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

constexpr char kFile[] = "ov.ini";

// The king's soldiers, in the rows of his castle: the first five entries of the unit table.
const char* const kRoyalUnits[] = {"Militia", "Archers", "Pikemen", "Cavalry", "Knights"};
// Units that the game itself names: the king's soldiers, the farm folk of a fresh start and of an
// empty castle, and the spell teacher's.
const char* const kNamedUnits[] = {"Militia", "Archers",  "Pikemen", "Cavalry",
                                   "Knights", "Peasants", "Gnomes"};

constexpr Size kBattleCell{48, 40};
constexpr int kBattleFrames = 4;

class ArmyCheck {
public:
    ArmyCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // Reads ov.ini into the game's configuration root, then anim.ini and the unit tables as the
    // start-up does; false when the game would stop there. The checks of both files before this
    // one have named their syntax errors already.
    bool load(const ReadBuffer& buffer) {
        ReadBuffer copy = buffer;
        if (captureFatal([&] { parseConfig(&createRootDispatcher(), copy); }) || captureFatal(loadAnimations))
            return false;
        if (auto fatal = captureFatal(loadArmyDefs)) {
            m_context.report.add(kFile, 0, "the game's reading of the units stops: " + *fatal);
            return false;
        }
        return true;
    }

    void checkNamedUnits() {
        for (const char* id : kNamedUnits)
            if (!findUnit(id))
                problem(0, formatString("no unit \"%s\", which the game names", id));
        for (int row = 0; row < 5; ++row) {
            const DefUnit* unit = unitDefAt(row);
            if (unit && unit->id != kRoyalUnits[row])
                problem(lineOf(unit->id),
                        formatString("Index %d is \"%s\", but the king's castle sells \"%s\" "
                                     "in row %d",
                                     row, unit->id.c_str(), kRoyalUnits[row], row + 1));
        }
    }

    // The unit's battle animation as defined (by default the four "Img\Army\<id>.Layer N"), each
    // frame one battle cell in size, and its name in the language file.
    void checkUnit(const DefUnit& unit) {
        const int line = lineOf(unit.id);
        const AnimationDef* animation = findAnimation(unit.animationName());
        if (!animation) {
            problem(line, "no animation \"" + unit.animationName() + "\"");
            return;
        }
        if (animation->count != kBattleFrames)
            problem(line, formatString("animation \"%s\" has %d frames, not %d", unit.animationName().c_str(),
                                       animation->count, kBattleFrames));
        NarrowString frame = animation->firstFrame;
        for (int i = 0; i < animation->count; ++i) {
            if (m_context.pictures.check(frame, kFile, line)) {
                Size size = getImage(frame)->getSize();
                if (size.w != kBattleCell.w || size.h != kBattleCell.h)
                    problem(line, formatString("picture \"%s\" is %d x %d, not the battle cell's 48 x 40",
                                               frame.c_str(), size.w, size.h));
            }
            frame = nextFrameName(frame);
        }
    }

    // One finding for all the ids of a kind that the language file has no entry for.
    void checkLanguageEntries(const std::vector<NarrowString>& ids, const char* kind) {
        if (!m_context.languageKeys)
            return;
        NarrowString missing;
        for (const NarrowString& id : ids)
            if (!m_context.languageKeys->count(id))
                missing += (missing.empty() ? "" : ", ") + id;
        if (!missing.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 formatString("no entry for the %s of ov.ini: %s", kind, missing.c_str()));
    }

private:
    static const DefUnit* findUnit(const NarrowString& id) {
        for (int i = 0; i < unitDefCount(); ++i)
            if (unitDefAt(i)->id == id)
                return unitDefAt(i);
        return nullptr;
    }

    int lineOf(const NarrowString& id) const { return lineOfSection(m_lines, id); }

    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
};

} // namespace

void checkArmy(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    const std::vector<NumberedLine>& lines = config->lines;
    ArmyCheck check(context, lines);
    if (check.load(config->buffer)) {
        check.checkNamedUnits();
        std::vector<NarrowString> sources, units;
        for (int i = 0; i < unitSourceCount(); ++i)
            sources.push_back(unitSourceAt(i)->id);
        for (int i = 0; i < unitDefCount(); ++i) {
            units.push_back(unitDefAt(i)->id);
            check.checkUnit(*unitDefAt(i));
        }
        check.checkLanguageEntries(sources, "unit sources");
        check.checkLanguageEntries(units, "units");
    }
    clearArmyDefs();
    resetAnimations();
    releaseRootDispatcher();
}
