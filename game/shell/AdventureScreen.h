// The adventure screen: the 5 x 5 view of the hero's continent, steps by taps and direction keys,
// the status line with the week shown while it is held, the travel buttons and the way to every
// other screen of play.
#pragma once

#include "engine/graphics/RleSprite.h"
#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"
#include "game/world/WorldSeams.h"

class AdventureScreen : public Screen {
public:
    // An AdventureForm loaded from the form "Game", then the hook of every object of the hero's
    // continent.
    CountedRef<Widget> createForm() override;
};
// Makes the one adventure screen the one that the world's adventureScreen() gives (built on first
// use, kept to the end of the run).
void registerAdventureScreen();

// The status line's font: the panel is narrow.
constexpr const char* kStatusFont = "Small";

class AdventureForm : public GameForm {
public:
    AdventureForm();

    // The map view under the children: terrain, objects, the hero, the held cell's arrow, the week.
    void drawBackground() override;
    // Children first; then a held map cell steps the hero when the pen is lifted inside it.
    bool onStylus(const StylusEvent& event) override;
    // Children first; then a direction command's key going down steps the hero.
    bool onKey(KeyCode key, bool down) override;
    bool handleMessage(GuiMessage& message) override;
    void tick() override;
    // Focus rings over the buttons and the icons, only in keyboard mode.
    bool navigate(KeyCode key) override;
    // "A1" and "E5" are required; the status, the travel buttons, and the disgrace of an empty army.
    void onLoaded() override;

    // One step in the command's direction; steps off the map are ignored.
    void stepHero(int command);
    // The time system's status text, justified "RC".
    void updateStatus();
    // "Fly" or "Land", whichever the hero's travel mode offers.
    void updateTravelButtons();

    bool isCellPressed() const { return m_pressed; }
    bool isPenInside() const { return m_penInside; }
    int pressedCommand() const { return m_pressedCommand; }

private:
    // The view: its rectangle from the corners of "A1" and "E5", and the cell size.
    Rect viewRect() const;
    void pressCell(int command, const Widget& cell);
    bool penDown(const StylusEvent& event);
    void drawMap(const Rect& view) const;
    void drawArrow() const;
    void drawWeek() const;

    bool m_pressed = false;
    bool m_penInside = false;
    int m_pressedCommand = 0;
    Rect m_pressedCell;
    CountedRef<RleSprite> m_arrowImage;
    Point m_lastHeroPos{-1, -1};
    CountedRef<Widget> m_cornerA1;
    CountedRef<Widget> m_cornerE5;
};

// While the pen that went down on "Status" stays down (the week shows).
bool isStatusHeld();
