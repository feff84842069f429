// BattleField: the widget "Field" of the battle form: the 6 x 5 cells, the stylus gestures and keys
// of the battle, and the cursor of a pending gesture or of the keyboard.
#pragma once

#include "engine/gui/Widget.h"

class BattleForm;
class Painter;
class Squad;

// What the gesture under the pen (or the keyboard cursor) would do.
enum CursorMode {
    kCursorNone = 0,
    kCursorStep = 1,
    kCursorFly = 2,
    kCursorStrike = 3,
    kCursorShoot = 4,
    kCursorSelect = 5,
    kCursorSelectBad = 6,
    kCursorSpell = 7,
    kCursorSkip = 8,
    kCursorSpellKeys = 9,
};

class BattleField : public Widget {
public:
    // A field outside a battle form (the data check's) draws nothing and takes no input.
    BattleField() = default;
    explicit BattleField(BattleForm& form) : m_form(&form) {}

    // The tiles, each squad with its count and frost, then the cursor of a pending gesture.
    void draw() override;
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    // "Fly", "Shoot" and "Spell" from the form start the keyboard cursor on the current squad.
    bool handleMessage(GuiMessage& message) override;

    int cursorMode() const { return m_cursorMode; }
    Point cursorCell() const { return m_cursorCell; }
    bool isInside() const { return m_inside; }
    // "Img\Arrows\..." of the mode; a step names its direction command.
    NarrowString cursorImage() const;
    // The cell under a screen point; false off the 6 x 5 cells.
    bool cellAt(Point p, Point& cell) const;
    // The screen rectangle of a cell: a sixth of the width, a fifth of the height.
    Rect cellBounds(Point cell) const;
    // Ends the keyboard cursor; esc and a press also bring the squad's status back.
    void endCursor(bool showStatus);

private:
    void drawSquad(Painter& painter, const Squad& squad, int side) const;
    void pressPen(Point cell);
    void liftPen();
    void cancelGesture();
    int pressMode(Point cell) const;
    bool cursorKey(KeyCode key);
    bool fieldKey(KeyCode key);
    void confirmCursor();

    BattleForm* m_form = nullptr;
    int m_cursorMode = kCursorNone;
    Point m_cursorCell;
    bool m_inside = false;
    bool m_pressed = false;
    WideString m_savedStatus;
};
