// The bridge spell's pop-up and the bridge it builds.
#include "game/world/BridgeBuildingForm.h"

#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/ParamSource.h"
#include "game/world/TerrainTable.h"

namespace {

constexpr char kSpellId[] = "BridgeSpell";
constexpr char kSpellNode[] = "Spells.Adventure.BridgeSpell";
// A bridge spans at most this many cells.
constexpr int kBridgeLength = 2;

Point stepFrom(Point cell, const BridgeDirection& direction) {
    return {cell.x + direction.dx, cell.y + direction.dy};
}

// The terrain kind of bridges along the direction's axis; false when none is configured.
bool bridgeKind(const BridgeDirection& direction, int& kind) {
    // A missing node and a missing axis key both give false, and castBridge then returns before it
    // touches the map or the spell.
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), kSpellNode);
    return node && readOptionalInt(node.get(), direction.axis, kind);
}

} // namespace

// Only the first cell of each direction decides its button: for a hero at (10, 5), "Left" tests
// (9, 5) and "Up" tests (10, 6).
void BridgeBuildingForm::onLoaded() {
    const Point hero = MainHero::instance().position();
    for (const BridgeDirection& direction : BridgeDirections)
        if (CountedRef<Widget> button = findChild(direction.name))
            button->enable(canBridge(stepFrom(hero, direction)));
    // The form file gives its buttons no words.
    if (CountedRef<Widget> cancel = findChild("Cancel"))
        cancel->setTextKey("Cancel");
    if (CountedRef<Widget> prompt = findChild("Prompt")) {
        prompt->setTextKey("Build bridge in which direction?");
        prompt->setJustify("CC");
    }
}

bool BridgeBuildingForm::handleMessage(GuiMessage& message) {
    if (closeOnCancel(*this, message))
        return true;
    if (message.name != "Button")
        return false;
    // castBridge can take this form off its parent, so the reference held here keeps it alive
    // until the handler returns.
    CountedRef<Widget> self(this);
    for (const BridgeDirection& direction : BridgeDirections)
        if (message.senderName() == direction.name) {
            castBridge(direction);
            return true;
        }
    return false;
}

bool BridgeBuildingForm::canBridge(Point cell) {
    CountedRef<Location> continent = MainHero::instance().location();
    // The bounds check comes before the terrain lookup, so a step over the map's edge is refused
    // without reading a cell.
    if (!continent || !MapGrid::contains(cell))
        return false;
    return continent->terrainFlags(cell).flags & kTerrainBridge;
}

void BridgeBuildingForm::castBridge(const BridgeDirection& direction) {
    int kind = 0;
    if (!bridgeKind(direction, kind))
        return;
    MainHero& hero = MainHero::instance();
    CountedRef<Location> continent = hero.location();
    int written = 0;
    // The count is tested before the cell, so a third cell is never looked at. A hero at (10, 5)
    // building "Right" writes (11, 5), then (12, 5); if (12, 5) cannot carry a bridge, the loop
    // ends with written at 1.
    for (Point cell = stepFrom(hero.position(), direction); written < kBridgeLength && canBridge(cell);
         cell = stepFrom(cell, direction), ++written)
        continent->grid()->setTerrain(cell, kind);
    if (written == 0)
        return;
    // One spell is spent whether one or two cells were written.
    hero.spells()->remove(kSpellId, 1);
    // This method is public and cannot count on its caller holding the form, which is still used
    // after it leaves its parent.
    CountedRef<Widget> self(this);
    removeFromParent();
    requestRedraw();
}

void openBridgeBuilding() {
    openGamePopup<BridgeBuildingForm>("BridgeBuilding");
}
