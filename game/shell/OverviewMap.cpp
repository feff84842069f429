// The overview map's pop-up, its map widget and the state they share.
#include "game/shell/OverviewMap.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/Painter.h"
#include "engine/graphics/Renderer.h"
#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

// Draws a continent as a grid of coloured cells in a pop-up and lets the stylus pick a cell, whose
// coordinates and object name appear in a status line. The form and the map widget keep no
// selection of their own: both work on the one OverviewState. A stylus hit stores the new cursor
// cell there and sends "Update" to the widget's parent, which reads the state back. Opening sets
// the continent first and then creates the form, whose constructor fills in the hero's cell and
// the cursor.
constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kWhite = 0xFFFFFFFF;
// The cursor's lines are dotted: a point every other pixel.
constexpr int kDotSpacing = 2;

CountedRef<Location> shownLocation() {
    return World::instance().location(overviewState().shownContinent);
}

// A continent without a grid counts as explored, so a null grid is not dereferenced.
bool isUnexplored(const Location& continent, Point cell) {
    return continent.grid() && (continent.grid()->cell(cell) & kCellUnexplored);
}

bool onGrid(Point cell) {
    return cell.x >= 0 && cell.x < kMapSide && cell.y >= 0 && cell.y < kMapSide;
}

// The first object of the continent on the cell, by its name; none when hiding keeps the cell black.
WideString objectNameAt(const Location& continent, Point cell) {
    if (isOverviewHiding() && isUnexplored(continent, cell))
        return {};
    for (int i = 0; i < continent.objectCount(); ++i)
        if (CountedRef<MapObj> object = continent.object(i); object->occupies(cell))
            return object->displayName();
    return {};
}

} // namespace

OverviewState& overviewState() {
    static OverviewState s_state;
    return s_state;
}

bool isOverviewHiding() {
    const OverviewState& state = overviewState();
    // The flag matters only on a revealed continent; an unrevealed one hides its cells whatever
    // the flag says.
    return !MainHero::instance().isContinentRevealed(state.shownContinent) || state.hideUnexplored;
}

void stepShownContinent(int step) {
    OverviewState& state = overviewState();
    int count = World::instance().count();
    // At most a round of the world: a hero who knows none of its continents leaves the map as it is.
    for (int n = 0, shown = state.shownContinent; n < count; ++n) {
        // With 4 continents, a step of -1 from 0 gives -1 and wraps to 3, and a step of +1 from 3
        // gives 4 and wraps to 0. The last turn of the loop is back at the starting continent.
        shown += step;
        if (shown < 0)
            shown = count - 1;
        else if (shown >= count)
            shown = 0;
        if (MainHero::instance().isContinentKnown(shown)) {
            state.shownContinent = shown;
            return;
        }
    }
}

void openOverviewMap(bool hideUnexplored) {
    OverviewState& state = overviewState();
    // Both fields are set before the pop-up opens, because the form picks its buttons, title and
    // status from them.
    state.hideUnexplored = hideUnexplored;
    state.shownContinent = MainHero::instance().continent();
    openGamePopup<ScrMapForm>("ScrMap");
}

void registerOverviewMap() {
    worldSeams().showOverviewMap = openOverviewMap;
}

ScrMapForm::ScrMapForm() {
    OverviewState& state = overviewState();
    // The state outlives the pop-up, so the cursor is put back on the hero here and no cell from
    // an earlier visit is carried over.
    state.heroCell = MainHero::instance().position();
    state.mapCursor = state.heroCell;
}

CountedRef<Widget> ScrMapForm::createWidget(const NarrowString& type) {
    if (type == "Map")
        return makeRef<OverviewMapWidget>();
    return ClosablePopupForm::createWidget(type);
}

void ScrMapForm::onLoaded() {
    if (CountedRef<Widget> cancel = findChild("Cancel")) {
        cancel->setTextKey("Cancel");
        cancel->setJustify("CC");
    }
    updateMapButtons();
    updateStatus();
}

bool ScrMapForm::handleMessage(GuiMessage& message) {
    // Holds a reference for the whole call, because removeFromParent() below can drop the one the
    // parent keeps.
    CountedRef<ScrMapForm> self(this);
    // The message carries no cell: the map widget has already stored it in the shared state, and
    // updateStatus() reads it from there.
    if (message.name == "Update") {
        updateStatus();
        return true;
    }
    if (message.name != "Button")
        return false;
    OverviewState& state = overviewState();
    NarrowString sender = message.senderName();
    if (sender == "Cancel" || sender == "OK") {
        removeFromParent();
    } else if (sender == "ShowMap" || sender == "HideMap") {
        bool hide = sender == "HideMap";
        if (state.hideUnexplored != hide) {
            state.hideUnexplored = hide;
            updateMapButtons();
        }
    } else if (sender == "Prev" || sender == "Next") {
        stepShownContinent(sender == "Prev" ? -1 : 1);
        updateStatus();
        // The new continent may differ in being revealed, so the buttons are chosen anew; this
        // call also requests the redraw that shows it.
        updateMapButtons();
    } else {
        return false;
    }
    return true;
}

void ScrMapForm::updateMapButtons() {
    const OverviewState& state = overviewState();
    bool revealed = MainHero::instance().isContinentRevealed(state.shownContinent);
    if (CountedRef<Widget> hide = findChild("HideMap"))
        hide->show(revealed && !state.hideUnexplored);
    if (CountedRef<Widget> show = findChild("ShowMap"))
        show->show(revealed && state.hideUnexplored);
    requestRedraw();
}

void ScrMapForm::updateStatus() {
    CountedRef<Widget> status = findChild("Status");
    // Without a "Status" child the title is left alone too.
    if (!status)
        return;
    const OverviewState& state = overviewState();
    CountedRef<Location> continent = shownLocation();
    WideString name = continent ? objectNameAt(*continent, state.mapCursor) : WideString();
    status->setText(u"X=" + wideDecimal(state.mapCursor.x) + u", Y=" + wideDecimal(state.mapCursor.y) + u" " +
                    name);
    if (CountedRef<Widget> title = findChild("Title")) {
        title->setText(continent ? continent->displayName() : WideString());
        title->setJustify("CC");
    }
}

void OverviewMapWidget::setBounds(const Rect& bounds) {
    Widget::setBounds(bounds);
    // Whole pixels per cell: a width of 200 gives 200 / 64 = 3, so the cells cover 192 pixels and
    // 8 are left over. The minimum of 1 keeps cellAt() from dividing by zero.
    m_cellSize = bounds.w >= kMapSide ? bounds.w / kMapSide : 1;
}

// Screen rows run downwards while map y grows upwards, hence the flip. With bounds starting at (0,
// 0) and 3-pixel cells, the point (10, 10) lies in column 3 and row 3, which is cell (3, 60).
// Points in the strip past the last whole cell are clamped to the edge cell.
Point OverviewMapWidget::cellAt(Point p) const {
    int column = (p.x - bounds().x) / m_cellSize;
    int row = (p.y - bounds().y) / m_cellSize;
    return {std::clamp(column, 0, kMapSide - 1), std::clamp(kMapSide - 1 - row, 0, kMapSide - 1)};
}

bool OverviewMapWidget::onStylus(const StylusEvent& event) {
    bool pressed = event.type == kStylusDown && event.button == kButtonLeft;
    bool dragged = event.type == kStylusMove && (event.modifiers & kModLeftButton);
    if (!(pressed || dragged) || !hitTest({event.x, event.y}))
        return false;
    Point cell = cellAt({event.x, event.y});
    OverviewState& state = overviewState();
    if (cell != state.mapCursor) {
        // Stored before the message goes out, because the form reads the cell from the shared
        // state. The reference below keeps this widget alive while the message is handled. Moves
        // within one cell skip all this but still count as handled.
        state.mapCursor = cell;
        requestRedraw();
        CountedRef<Widget> self(this);
        GuiMessage update("Update");
        sendGuiMessage(this, parent(), update);
    }
    return true;
}

// The inverse of cellAt(): with the same 3-pixel cells, cell (3, 60) starts at x = 9 and y = (63 -
// 60) * 3 = 9.
Rect OverviewMapWidget::cellRect(Point cell) const {
    return {bounds().x + cell.x * m_cellSize, bounds().y + (kMapSide - 1 - cell.y) * m_cellSize, m_cellSize,
            m_cellSize};
}

// Converts the terrain colours to the painter's format once, so that drawTerrain() need not
// convert for every span. The loop stops at the shorter of table and palette; palette entries past
// it stay 0.
void OverviewMapWidget::buildPalette() {
    CountedRef<Painter> painter = currentPainter();
    const TerrainTable& table = TerrainTable::instance();
    for (int kind = 0; kind < table.count() && kind < int(m_palette.size()); ++kind)
        m_palette[size_t(kind)] = painter->toNative(table.kind(kind).color);
    m_paletteBuilt = true;
}

void OverviewMapWidget::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    if (!m_paletteBuilt)
        buildPalette();
    bool hiding = isOverviewHiding();
    // Black goes down first, since the terrain and object passes skip unexplored cells instead of
    // painting them.
    if (hiding) {
        painter->setColor(kBlack);
        painter->fillRect(bounds());
    }
    drawTerrain(hiding);
    drawObjects(hiding);
    // Set after the objects, which change the current colour; the hero's mark and the cursor's
    // points both rely on it.
    painter->setColor(kWhite);
    const OverviewState& state = overviewState();
    if (MainHero::instance().continent() == state.shownContinent)
        painter->fillRect(cellRect(state.heroCell));
    drawCursor();
}

// A row's neighbouring cells of one colour are filled as one span.
void OverviewMapWidget::drawTerrain(bool hiding) const {
    CountedRef<Location> continent = shownLocation();
    if (!continent || !continent->grid())
        return;
    CountedRef<Painter> painter = currentPainter();
    const MapGrid& grid = *continent->grid();
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide;) {
            std::uint8_t cell = grid.cell({x, y});
            int end = x + 1;
            // Compares the whole byte, unexplored flag included, so a span is either entirely
            // hidden or entirely visible. Equal cells at x = 5 to 8 leave end at 9, and the
            // rectangle of cell 5 is made 4 cells wide.
            while (end < kMapSide && grid.cell({end, y}) == cell)
                ++end;
            if (!(hiding && (cell & kCellUnexplored))) {
                painter->setNativeColor(m_palette[cell & kCellKindMask]);
                Rect span = cellRect({x, y});
                span.w *= end - x;
                painter->fillRect(span);
            }
            x = end;
        }
}

void OverviewMapWidget::drawObjects(bool hiding) const {
    CountedRef<Location> continent = shownLocation();
    if (!continent)
        return;
    CountedRef<Painter> painter = currentPainter();
    for (int i = 0; i < continent->objectCount(); ++i) {
        CountedRef<MapObj> object = continent->object(i);
        DWORD color = object->overviewColor();
        Point cell = object->position();
        // The grid check has to precede isUnexplored(), which reads the grid at this cell. An
        // object whose colour has a top byte of 0 is not drawn.
        if ((color >> 24) == 0 || !onGrid(cell) || (hiding && isUnexplored(*continent, cell)))
            continue;
        painter->setColor(color);
        painter->fillRect(cellRect(cell));
    }
}

// In the current colour: a vertical and a horizontal line of points through the cursor cell's middle.
void OverviewMapWidget::drawCursor() const {
    const Point cursor = overviewState().mapCursor;
    Rect cell = cellRect(cursor);
    // Points per line: a height of 192 gives 96, at offsets 0 to 190.
    int count = bounds().h / 2;
    std::vector<ColoredPoint> points;
    points.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        points.push_back({cell.x + m_cellSize / 2, bounds().y + kDotSpacing * i, 0});
        points.push_back({bounds().x + kDotSpacing * i, cell.y + m_cellSize / 2, 0});
    }
    currentPainter()->drawPoints(int(points.size()), points.data(), kPointsCurrent);
}
