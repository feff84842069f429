// The overview map: a pop-up that draws a whole continent a cell at a time, with its objects, the
// hero and a cursor whose cell and object the status line names; "Prev" and "Next" step through the
// continents the hero knows.
#pragma once

#include <array>

#include "engine/gui/PopupForm.h"
#include "platform/Types.h"

// What the overview shows; one set for the program, outliving each pop-up.
struct OverviewState {
    // The continent drawn.
    int shownContinent = 0;
    // Set by the opener; "ShowMap" and "HideMap" toggle it.
    bool hideUnexplored = false;
    // The cursor cell and the hero's cell when the pop-up was built, in map cells.
    Point mapCursor;
    Point heroCell;
};
OverviewState& overviewState();

// The overview of the hero's continent on the current game form; `hideUnexplored` keeps the cells the
// hero has not explored black even on a revealed continent. The world's seam calls it.
void openOverviewMap(bool hideUnexplored);
// Makes openOverviewMap the world's overview seam.
void registerOverviewMap();

// Whether the shown continent's unexplored cells are black: not revealed, or hidden by choice.
bool isOverviewHiding();
// The shown continent steps by `step` (-1 or +1) to the next one the hero knows, wrapping around.
void stepShownContinent(int step);

class ScrMapForm : public ClosablePopupForm {
public:
    // The hero's cell becomes the cursor's and the hero's mark.
    ScrMapForm();

    // The six buttons, and "Update" from the map.
    bool handleMessage(GuiMessage& message) override;
    // Captions "Cancel"; then the map buttons and the status.
    void onLoaded() override;
    // "Map" is the overview widget; every other type as every form.
    CountedRef<Widget> createWidget(const NarrowString& type) override;

    // "HideMap" while a revealed continent is shown whole, "ShowMap" while it is hidden; neither on
    // a continent that is not revealed.
    void updateMapButtons();
    // "X=<x>, Y=<y> <object>" for the cursor cell, and the continent's name as the title.
    void updateStatus();
};

class OverviewMapWidget : public Widget {
public:
    // The cell size: a 64th of the width, or 1 pixel for a widget narrower than 64.
    void setBounds(const Rect& bounds) override;
    // Terrain, objects, the hero and the dotted cursor lines.
    void draw() override;
    // The pen going down or moving while held inside moves the cursor to the cell under it.
    bool onStylus(const StylusEvent& event) override;

    int cellSize() const { return m_cellSize; }
    // The map cell drawn under the point, clamped to the grid.
    Point cellAt(Point p) const;

private:
    void buildPalette();
    Rect cellRect(Point cell) const;
    void drawTerrain(bool hiding) const;
    void drawObjects(bool hiding) const;
    void drawCursor() const;

    int m_cellSize = 1;
    bool m_paletteBuilt = false;
    std::array<DWORD, 128> m_palette{};
};
