// The puzzle map: 5 x 5 pieces around the sceptre's cell, each held by a villain or an artifact of the
// configuration ("PX", "PY"); the pieces the hero has won turn into the terrain they hide one after
// another, along a spiral from the top-left corner to the centre.
#pragma once

#include <array>

#include "engine/graphics/RleSprite.h"
#include "engine/gui/Animation.h"
#include "engine/gui/Container.h"
#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

class Dispatcher;

constexpr int kPuzzleSide = 5;

// A villain's or an artifact's place on the puzzle from its node's "PX" and "PY": false unless both
// are numbers of 0 to 4.
bool readPuzzlePlace(const Dispatcher* node, Point& place);

class PuzzleScreen : public Screen {
public:
    // A PuzzleForm loaded from the form "Puzzle".
    CountedRef<Widget> createForm() override;
};

// The one puzzle screen, kept to the end of the run.
PuzzleScreen& puzzleScreen();

// Remembers the active screen to return to and shows the puzzle.
void openPuzzle();

class PuzzleForm : public GameForm {
public:
    // Captions "Cancel".
    void onLoaded() override;
    // "Puzzle" is the puzzle widget; everything else as every game form.
    CountedRef<Widget> createWidget(const NarrowString& type) override;
    // Back to the screen the puzzle was opened from.
    bool onCancel() override;
};

// One piece: the villain's portrait or the artifact's picture until it is turned into the terrain of
// its map cell.
class PuzzlePiece : public Animation {
public:
    // `place` on the puzzle; `found`: the hero has captured the villain or found the artifact.
    PuzzlePiece(Point place, bool found) : m_place(place), m_found(found) {}

    // The picture at the top-left corner, or without one the clip's frame.
    void draw() override;
    // The picture becomes the terrain of the map cell the piece covers, counted from the sceptre's.
    void showTerrain();

    Point place() const { return m_place; }
    bool isFound() const { return m_found; }
    const CountedRef<RleSprite>& picture() const { return m_picture; }
    void setPicture(const CountedRef<RleSprite>& picture) { m_picture = picture; }

private:
    Point m_place;
    bool m_found;
    CountedRef<RleSprite> m_picture;
};

class PuzzleWidget : public Container {
public:
    // The pieces of the villains, then of the artifacts, from the configuration and the hero's finds.
    PuzzleWidget();

    // Every piece in the fifth of the bounds its place gives.
    void setBounds(const Rect& bounds) override;
    // The pieces' clips; then the spiral's place turns when its piece was won, and the spiral moves on.
    void tick() override;

    // The piece that takes part in the spiral at (row, column): the last claimant of the place.
    const CountedRef<PuzzlePiece>& pieceAt(int row, int column) const {
        return m_pieces[size_t(row * kPuzzleSide + column)];
    }
    // The spiral's place and direction (0 down, 1 right, 2 up, 3 left; -1 once it has ended).
    int row() const { return m_row; }
    int column() const { return m_column; }
    int direction() const { return m_direction; }

private:
    void addPiece(const CountedRef<PuzzlePiece>& piece);
    void addVillainPieces();
    void addArtifactPieces();
    void stepSpiral();

    // By place, row by row; a place no one claims stays empty.
    std::array<CountedRef<PuzzlePiece>, kPuzzleSide * kPuzzleSide> m_pieces;
    // The spiral's turning limits per direction.
    int m_limits[4] = {kPuzzleSide - 1, kPuzzleSide - 1, 0, 1};
    int m_row = 0;
    int m_column = 0;
    int m_direction = 0;
};
