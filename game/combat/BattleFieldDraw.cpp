// The battlefield's picture: the tiles, then each squad with its count and frost, then the cursor.
#include "game/combat/BattleField.h"

#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Painter.h"
#include "engine/graphics/Renderer.h"
#include "game/combat/BattleForm.h"
#include "game/world/TextFormat.h"

namespace {

// Paints the battlefield from the form's state in layers: the tiles, both armies' squads, and last
// the cursor, so that nothing covers it. For each squad the count goes over the picture and the
// frost over both. Every position comes from cellBounds, which cuts the field into the same
// whole-pixel cells that cellAt uses for the pen. Without a form or a current painter nothing is
// drawn.
constexpr DWORD kHeroCountBox = 0xFF000000;
constexpr DWORD kRogueCountBox = 0xFFC00000;
constexpr DWORD kHeroCountText = 0xFFFFFFFF;
constexpr DWORD kEnemyCountBox = 0xFF0000FF;
constexpr DWORD kEnemyCountText = 0xFFFFFF00;
constexpr DWORD kCurrentFrame = 0xFFFFFF00;

// The count of a squad on a box exactly the text's size in the cell's bottom-right corner.
void drawCount(Painter& painter, const Rect& cell, int count, DWORD box, DWORD ink) {
    // The font is put back at the end, but the colour is not, so each drawing step sets its own
    // colour first.
    CountedRef<Font> previous = painter.font();
    painter.setFont(fontByName("Small"));
    WideString text = wideDecimal(count);
    Size size = painter.measureText(text);
    // In a 40 x 40 cell at (0,0), a text of 12 x 9 gets its box at (28,31).
    Rect area{cell.x + cell.w - size.w, cell.y + cell.h - size.h, size.w, size.h};
    painter.setColor(box);
    painter.fillRect(area);
    painter.setColor(ink);
    painter.drawText({area.x, area.y}, text);
    painter.setFont(previous);
}

Point cornerOf(const Rect& r) {
    return {r.x, r.y};
}

} // namespace

// The division must stay the same as in cellAt, or taps would land beside the drawn cells. With a
// width of 200, column 5 starts at 5 x 33 = 165 and ends at 198.
Rect BattleField::cellBounds(Point cell) const {
    Rect area = bounds();
    int w = area.w / TacticsGrid::kColumns;
    int h = area.h / TacticsGrid::kRows;
    return {area.x + cell.x * w, area.y + cell.y * h, w, h};
}

void BattleField::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!m_form || !painter)
        return;
    const TacticsGrid& grid = m_form->grid();
    for (int row = 0; row < TacticsGrid::kRows; ++row)
        for (int column = 0; column < TacticsGrid::kColumns; ++column)
            if (CountedRef<RleSprite> tile = grid.tileImage({column, row}))
                tile->draw(cornerOf(cellBounds({column, row})), kDrawNormal);
    for (int side : {kHeroSide, kEnemySide})
        for (int i = 0; i < Army::kSlots; ++i)
            if (CountedRef<Squad> squad = m_form->armyOfSide(side)->squad(i))
                drawSquad(*painter, *squad, side);
    // A pressed gesture whose pen has left its cell keeps its mode but shows no cursor.
    if (m_cursorMode != kCursorNone && m_inside)
        if (CountedRef<RleSprite> cursor = getImage(cursorImage())) {
            Size size = cursor->getSize();
            Point centre = cellBounds(m_cursorCell).center();
            cursor->draw({centre.x - size.w / 2, centre.y - size.h / 2}, kDrawNormal);
        }
}

void BattleField::drawSquad(Painter& painter, const Squad& squad, int side) const {
    const SquadDef& def = m_form->squadDef(&squad);
    Rect cell = cellBounds(def.cell);
    // A squad with a sprite is drawn by it, moved to the squad's cell on each draw. Others get a
    // still picture, and the current one among them a frame, drawn first so that it lies under the
    // picture.
    if (def.sprite) {
        def.sprite->setPosition(cornerOf(cell));
        def.sprite->draw();
    } else {
        if (&squad == m_form->currentSquad().get()) {
            painter.setColor(kCurrentFrame);
            painter.drawRect(cell);
            Rect inner = cell;
            // A second rectangle one pixel further in makes the frame two pixels thick.
            inner.inflate(-1, -1);
            painter.drawRect(inner);
        }
        // The enemy's still pictures are mirrored, the hero's are not.
        if (CountedRef<RleSprite> picture = getImage(squad.unit().imageName()))
            picture->draw(cornerOf(cell), side == kEnemySide ? mirrorDrawMode() : kDrawNormal);
    }
    // Only on the hero's side does this change the box colour, marking squads the computer plays.
    bool rogue = m_form->isRogue(&squad);
    if (side == kHeroSide)
        drawCount(painter, cell, squad.count(), rogue ? kRogueCountBox : kHeroCountBox, kHeroCountText);
    else
        drawCount(painter, cell, squad.count(), kEnemyCountBox, kEnemyCountText);
    if (def.frozen)
        if (CountedRef<RleSprite> frost = getImage("Img\\freezy"))
            frost->draw(cornerOf(cell), kDrawNormal);
}
