// The battlefield widget: its cells, the stylus gestures and keys of the battle, the cursor.
#include "game/combat/BattleField.h"

#include "game/combat/BattleForm.h"
#include "game/combat/StepDirection.h"
#include "game/world/CommandKeys.h"
#include "game/world/MapGrid.h"

namespace {

// The engine key codes of "U" (the spells) and "V" (the hero's information).
constexpr KeyCode kKeySpells = 51;
constexpr KeyCode kKeyHeroInfo = 73;
// The command of the keypad's centre key: no step.
constexpr int kCentreCommand = 8;

// The result may lie off the field, so the caller checks it with TacticsGrid::contains before
// using it.
Point stepped(Point cell, int direction) {
    Point step = stepDirection(direction);
    return {cell.x + step.x, cell.y + step.y};
}

} // namespace

bool BattleField::cellAt(Point p, Point& cell) const {
    Rect area = bounds();
    int w = area.w / TacticsGrid::kColumns;
    int h = area.h / TacticsGrid::kRows;
    // Points left of or above the field are refused before the division, which rounds toward zero:
    // 5 pixels left of the field would otherwise give -5 / 33 = 0, the first column.
    if (w <= 0 || h <= 0 || p.x < area.x || p.y < area.y)
        return false;
    cell = {(p.x - area.x) / w, (p.y - area.y) / h};
    // The division drops a remainder, so a strip at the right or bottom may belong to no cell.
    // With a width of 200 a cell is 33 wide, and x offset 198 gives column 6, which is refused
    // here.
    return TacticsGrid::contains(cell);
}

// Follows one gesture: a press fixes the cell and what it would do, moves only show or hide the
// cursor, and the lift carries the action out if the pen is still on the pressed cell.
bool BattleField::onStylus(const StylusEvent& event) {
    if (!m_form)
        return false;
    // The action may end the battle, so these references keep the field and its form alive until
    // the call returns.
    CountedRef<BattleField> self(this);
    CountedRef<BattleForm> form(m_form);
    Point cell;
    if (!cellAt({event.x, event.y}, cell)) {
        // A pen that leaves the field leaves the pressed cell; lifted there, it does nothing.
        if (m_pressed && event.type == kStylusUp)
            cancelGesture();
        else if (m_pressed && m_inside) {
            m_inside = false;
            requestRedraw();
        }
        return false;
    }
    // Inside the cells, input during a busy battle counts as handled but changes nothing.
    if (m_form->isBusy())
        return true;
    if (event.type == kStylusDown) {
        pressPen(cell);
    } else if (event.type == kStylusMove) {
        bool inside = m_pressed && cell == m_cursorCell;
        if (m_cursorMode != kCursorNone && inside != m_inside) {
            m_inside = inside;
            requestRedraw();
        }
    } else if (event.type == kStylusUp && m_pressed) {
        // The pen counts where it is lifted, also when no move reported how it got there.
        m_inside = m_inside && cell == m_cursorCell;
        liftPen();
    }
    return true;
}

void BattleField::pressPen(Point cell) {
    // A press ends a keyboard cursor first: a tap never confirms what the keys were aiming.
    if (m_form->targetingMode() == kTargetCursor)
        endCursor(true);
    // Saved before pressMode, because checking a spell's target may write a refusal into the
    // status line. It is also saved after endCursor, so the keyboard cursor's prompt is not what
    // comes back at the lift.
    m_savedStatus = m_form->statusText();
    m_cursorCell = cell;
    m_inside = true;
    m_pressed = true;
    m_cursorMode = pressMode(cell);
    requestRedraw();
}

// Decides what a lift on the cell would do, without doing it. The order of the tests matters: an
// aimed spell overrides everything else, then come the hero's own squads, obstacles, neighbouring
// cells and finally distant ones.
int BattleField::pressMode(Point cell) const {
    CountedRef<Squad> current = m_form->currentSquad();
    if (!current)
        return kCursorNone;
    if (m_form->targetingMode() != kTargetNone)
        return m_form->spellTargetValid(cell) ? kCursorSpell : kCursorNone;
    CountedRef<Squad> own = m_form->squadAt(cell, kHeroSideMask);
    // An out-of-control squad is not the hero's to select, so from here on it is treated as if no
    // own squad stood there.
    if (own && own->isOutOfControl())
        own.reset();
    if (own.get() == current.get())
        return kCursorSkip;
    // The non-strict test also accepts a squad that skipped and still has parked moves.
    if (own)
        return m_form->canAct(own.get(), false) ? kCursorSelect : kCursorSelectBad;
    if (!m_form->grid().isEmpty(cell))
        return kCursorNone;
    const SquadDef& def = m_form->squadDef(current.get());
    // Diagonal neighbours count as adjacent: from (2,2) the cell (3,3) is at distance 1 and gives
    // a step or strike, while (4,2) is at distance 2 and can only be flown to or shot at.
    if (chebyshevDistance(def.cell, cell) == 1)
        return m_form->squadAt(cell, kEnemySideMask) ? kCursorStrike : kCursorStep;
    if (!m_form->targetAt(cell))
        return m_form->canStillFly(*current) ? kCursorFly : kCursorNone;
    return def.shotsLeft > 0 ? kCursorShoot : kCursorNone;
}

// Copies the gesture and clears it before acting, so the action runs with no gesture pending. The
// old status goes back first, so that text written by the action is not overwritten.
void BattleField::liftPen() {
    m_form->setStatus(m_savedStatus);
    int mode = m_cursorMode;
    bool inside = m_inside;
    Point cell = m_cursorCell;
    m_cursorMode = kCursorNone;
    m_inside = false;
    m_pressed = false;
    requestRedraw();
    CountedRef<Squad> current = m_form->currentSquad();
    if (!inside || !current)
        return;
    int direction = 0;
    switch (mode) {
    case kCursorStep:
    case kCursorStrike:
        // The direction is worked out from the current squad's cell at the lift, and no step is
        // made when none leads to the pressed cell.
        if (directionIndex(m_form->squadDef(current.get()).cell, cell, direction))
            m_form->stepSquad(current, direction, false);
        break;
    case kCursorFly:
        m_form->flySquad(current, cell);
        break;
    case kCursorShoot:
        m_form->shoot(cell);
        break;
    case kCursorSelect:
        m_form->selectSquad(m_form->squadAt(cell, kHeroSideMask));
        break;
    case kCursorSpell:
        m_form->applySpell(cell);
        break;
    case kCursorSkip:
        m_form->skipSquad(current);
        break;
    default:
        break;
    }
}

// Drops the gesture without acting. The form's targeting mode is left alone, so a spell being
// aimed still waits for a cell.
void BattleField::cancelGesture() {
    m_form->setStatus(m_savedStatus);
    m_cursorMode = kCursorNone;
    m_inside = false;
    m_pressed = false;
    requestRedraw();
}

// Only key presses count. While any targeting mode is set, a spell's included, keys go to the
// cursor and cannot step or choose squads.
bool BattleField::onKey(KeyCode key, bool down) {
    if (!m_form || !down || m_form->isBusy())
        return false;
    CountedRef<BattleField> self(this);
    CountedRef<BattleForm> form(m_form);
    return m_form->targetingMode() != kTargetNone ? cursorKey(key) : fieldKey(key);
}

// Direction commands come first: a key bound to one steps, and only other keys choose squads.
bool BattleField::fieldKey(KeyCode key) {
    CountedRef<Squad> current = m_form->currentSquad();
    int command = commandOfKey(key);
    if (command == kCentreCommand) {
        if (current)
            m_form->skipSquad(current);
        return true;
    }
    // Commands 0 to 7 are the directions. The key counts as handled even without a current squad,
    // so it does not go on to the tests below.
    if (command >= 0 && command < kCentreCommand) {
        if (current)
            m_form->stepSquad(current, command, false);
        return true;
    }
    if (isGuiKey(GuiKey::Up, key) || isGuiKey(GuiKey::Down, key)) {
        m_form->cycleSquad(isGuiKey(GuiKey::Up, key) ? -1 : +1);
        return true;
    }
    if (key == kKeySpells) {
        m_form->openSpells();
        return true;
    }
    if (key == kKeyHeroInfo) {
        m_form->showHeroInfo();
        return true;
    }
    return false;
}

bool BattleField::cursorKey(KeyCode key) {
    if (isGuiKey(GuiKey::Esc, key)) {
        endCursor(true);
        return true;
    }
    int command = commandOfKey(key);
    if (isGuiKey(GuiKey::Select, key) || isGuiKey(GuiKey::Start, key) || command == kCentreCommand) {
        confirmCursor();
        return true;
    }
    if (command >= 0 && command < kCentreCommand) {
        Point next = stepped(m_cursorCell, command);
        // A step over the edge leaves the cursor where it is, yet the key is still handled.
        // Obstacles and squads do not stop the cursor, as the cell is judged only on confirmation.
        if (TacticsGrid::contains(next)) {
            m_cursorCell = next;
            requestRedraw();
        }
        return true;
    }
    return false;
}

// The confirmed cursor ends once its action was taken; a refused one stays with the reason shown.
void BattleField::confirmCursor() {
    CountedRef<Squad> current = m_form->currentSquad();
    if (!current)
        return;
    Point cell = m_cursorCell;
    if (m_cursorMode == kCursorFly) {
        // flySquad leaves this check to its callers. The cursor starts on the squad's own cell,
        // which is occupied, so confirming before moving it does nothing.
        if (!m_form->squadAt(cell, kBothSidesMask) && m_form->grid().isEmpty(cell)) {
            endCursor(false);
            m_form->flySquad(current, cell);
        }
    } else if (m_cursorMode == kCursorShoot) {
        // The shot comes before endCursor, because it can still be refused and the cursor must
        // then remain. A flight, already checked above, ends the cursor first.
        if (m_form->squadAt(cell, kEnemySideMask) && m_form->shoot(cell))
            endCursor(false);
    } else if (m_cursorMode == kCursorSpellKeys) {
        if (m_form->spellTargetValid(cell)) {
            m_form->applySpell(cell);
            // A teleport's first step goes on aiming at the squad's new cell.
            if (m_form->targetingMode() == kTargetNone)
                endCursor(false);
        }
    }
}

// Clearing the targeting mode also gives up a spell being aimed and sends later keys back to
// fieldKey. After a confirmed action showStatus is false, which leaves the action's own status
// text in place.
void BattleField::endCursor(bool showStatus) {
    m_form->setTargetingMode(kTargetNone);
    m_cursorMode = kCursorNone;
    m_inside = false;
    requestRedraw();
    if (showStatus && m_form->currentSquad())
        m_form->showSquadStatus(*m_form->currentSquad());
}

// The form sets its targeting mode before sending these messages; without it the keys would not
// reach the cursor. Without a current squad the message is handled but starts nothing.
bool BattleField::handleMessage(GuiMessage& message) {
    int mode = message.name == "Fly"     ? kCursorFly
               : message.name == "Shoot" ? kCursorShoot
               : message.name == "Spell" ? kCursorSpellKeys
                                         : kCursorNone;
    if (mode == kCursorNone || !m_form)
        return false;
    CountedRef<Squad> current = m_form->currentSquad();
    if (!current)
        return true;
    m_cursorMode = mode;
    m_cursorCell = m_form->squadDef(current.get()).cell;
    // No pen is involved here, but draw paints the cursor only while this is set.
    m_inside = true;
    if (mode == kCursorFly)
        m_form->setStatusKey("Select new location");
    else if (mode == kCursorShoot)
        m_form->setStatusKey("Select target");
    requestRedraw();
    return true;
}

NarrowString BattleField::cursorImage() const {
    // Indexed by CursorMode, so the order must follow that enum: kCursorShoot is 4 and gives
    // "shoot". The empty entry of kCursorStep is replaced below by the name of its direction
    // command.
    static const char* const kNames[] = {"",      "",       "fly",   "strike", "shoot",
                                         "selOk", "selBad", "selOk", "stop",   "$Spell"};
    if (m_cursorMode <= kCursorNone || m_cursorMode > kCursorSpellKeys)
        return "";
    NarrowString name = kNames[m_cursorMode];
    if (m_cursorMode == kCursorStep) {
        int direction = 0;
        CountedRef<Squad> current = m_form->currentSquad();
        if (!current || !directionIndex(m_form->squadDef(current.get()).cell, m_cursorCell, direction))
            return "";
        name = commandName(direction);
    }
    return "Img\\Arrows\\" + name;
}
