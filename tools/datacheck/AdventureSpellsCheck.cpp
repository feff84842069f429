// The adventure spells' data: the bridge spell's terrain kinds (defined, walked, with a tile), the
// bridge form and the spells dialog loaded by their classes with a line for every spell position,
// and the texts the casts and the dialog show.
#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/ImageButton.h"
#include "game/shell/AdventureSpellsForm.h"
#include "game/world/BridgeBuildingForm.h"
#include "game/world/BridgeDirections.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormClassCheck.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kBridgeNode[] = "Spells.Adventure.BridgeSpell";
const char* const kAxes[] = {"Horizontal", "Vertical"};

// A caption the form class writes needs a text button; a picture button shows none.
const ChildKind kTextButton = {"a text button", isA<ButtonText>};
const ChildKind kPictureButton = {"a picture button", isA<ImageButton>};

const char* const kTexts[] = {"Adventure Spells",
                              "Combat Spells",
                              "N/A",
                              "Cancel",
                              "OK",
                              "Build bridge in which direction?",
                              "<UNITS> have joined to your army.",
                              "There are no open slots for this army type!",
                              "Villain not selected",
                              "Spells available: <N>"};

class AdventureSpellsCheck {
public:
    AdventureSpellsCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // A bridge built each way is of a kind the map walks on and draws.
    void checkBridgeKinds() {
        const int line = lineOfSection(m_lines, "BridgeSpell");
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), kBridgeNode);
        if (!node)
            return; // the spells' own check reports a missing spell
        for (const char* axis : kAxes) {
            int kind = -1;
            if (!readOptionalInt(node.get(), axis, kind)) {
                problem(line, NarrowString(kBridgeNode) + " has no integer " + axis +
                                  ": the bridge spell builds nothing that way");
                continue;
            }
            const TerrainTable& table = TerrainTable::instance();
            if (!table.isDefined(kind)) {
                problem(line, formatString("%s.%s is %d, a terrain kind \"Terrains\" does not define",
                                           kBridgeNode, axis, kind));
                continue;
            }
            if (!(table.kind(kind).flags & kTerrainWalk))
                problem(line, formatString("%s.%s is terrain %d, which the hero cannot walk on", kBridgeNode,
                                           axis, kind));
            m_context.pictures.check(formatString("Terr\\%03d", kind), kFile, line);
        }
    }

    void checkForms() {
        std::vector<ExpectedChild> bridge = {{"Prompt", kLabel}, {"Cancel", kTextButton}};
        for (const BridgeDirection& direction : BridgeDirections)
            bridge.push_back({direction.name, kPictureButton, false});
        checkFormClasses(
            m_context,
            {{"BridgeBuilding", [] { return CountedRef<Form>(makeRef<BridgeBuildingForm>().get()); }, bridge,
              true},
             {"AdventureSpells", [] { return CountedRef<Form>(makeRef<AdventureSpellsForm>().get()); },
              dialogChildren(), true}});
    }

    void checkTexts() { m_context.wantTexts(kTexts, "the adventure spells"); }

private:
    // The captions, and a line for every spell of both lists (a position without one is the spells'
    // own check's finding).
    std::vector<ExpectedChild> dialogChildren() {
        std::vector<ExpectedChild> children = {
            {"Header", kLabel}, {"CHeader", kTextButton}, {"Cancel", kTextButton}};
        m_lineNames.clear();
        std::vector<const ChildKind*> kinds;
        addLines(SpellCategory::Adventure, "Item%d", kTextButton, kinds);
        addLines(SpellCategory::Combat, "CItem%d", kLabel, kinds);
        for (size_t i = 0; i < m_lineNames.size(); ++i)
            children.push_back({m_lineNames[i].c_str(), *kinds[i]});
        return children;
    }
    void addLines(SpellCategory category, const char* pattern, const ChildKind& kind,
                  std::vector<const ChildKind*>& kinds) {
        const SpellSystem& spells = SpellSystem::instance();
        for (int i = 0; i < spells.categoryCount(category); ++i)
            if (spells.spellAt(category, i)) {
                m_lineNames.push_back(formatString(pattern, i));
                kinds.push_back(&kind);
            }
    }
    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
    // The names the expected children point at.
    std::vector<NarrowString> m_lineNames;
};

} // namespace

void checkAdventureSpells(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    AdventureSpellsCheck check(context, config->lines);
    ReadBuffer copy = config->buffer;
    if (!captureFatal([&] { parseConfig(&createRootDispatcher(), copy); }) &&
        !captureFatal([] { TerrainTable::instance().load(); }) &&
        !captureFatal([] { SpellSystem::instance().load(); })) {
        check.checkBridgeKinds();
        check.checkForms();
    }
    check.checkTexts();
    MainHero::instance() = MainHero();
    SpellSystem::instance().clear();
    TerrainTable::instance().reset();
    releaseRootDispatcher();
}
