// The puzzle map's screen, form, widget and pieces.
#include "game/shell/PuzzleMap.h"

#include "engine/core/Dispatcher.h"
#include "engine/graphics/ImageCache.h"
#include "game/shell/ReturnScreen.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"

namespace {

ReturnScreen s_return;

// The piece the capture uncovers belongs to the villains the hero has caught: one that escaped with
// no castle left to take holds no army either, but is still at large.
bool isCaptured(int villain) {
    const MainHero& hero = MainHero::instance();
    for (int i = 0; i < hero.capturedVillainCount(); ++i)
        if (hero.capturedVillain(i) == villain)
            return true;
    return false;
}

} // namespace

bool readPuzzlePlace(const Dispatcher* node, Point& place) {
    Point read;
    if (!node || !readOptionalInt(node, "PX", read.x) || !readOptionalInt(node, "PY", read.y))
        return false;
    if (read.x < 0 || read.x >= kPuzzleSide || read.y < 0 || read.y >= kPuzzleSide)
        return false;
    place = read;
    return true;
}

PuzzleScreen& puzzleScreen() {
    static PuzzleScreen s_screen;
    return s_screen;
}

CountedRef<Widget> PuzzleScreen::createForm() {
    CountedRef<PuzzleForm> form = makeRef<PuzzleForm>();
    form->load("Puzzle");
    return form.get();
}

void openPuzzle() {
    s_return.open(puzzleScreen());
}

void PuzzleForm::onLoaded() {
    if (CountedRef<Widget> cancel = findChild("Cancel"))
        cancel->setTextKey("Click to return into game");
}

CountedRef<Widget> PuzzleForm::createWidget(const NarrowString& type) {
    if (type == "Puzzle")
        return makeRef<PuzzleWidget>();
    return GameForm::createWidget(type);
}

bool PuzzleForm::onCancel() {
    s_return.back();
    return true;
}

void PuzzlePiece::draw() {
    if (m_picture)
        m_picture->draw({bounds().x, bounds().y}, kDrawNormal);
    else
        Animation::draw();
}

// The top row shows the cells two above the sceptre's (map y grows upwards), the centre piece the
// sceptre's own cell; cells off the grid show kind 0.
void PuzzlePiece::showTerrain() {
    const MainHero& hero = MainHero::instance();
    const int middle = kPuzzleSide / 2;
    Point cell{hero.sceptreCell().x + m_place.x - middle, hero.sceptreCell().y - (m_place.y - middle)};
    CountedRef<Location> continent = World::instance().location(hero.sceptreContinent());
    int kind = continent ? continent->terrainKind(cell) : 0;
    setPicture(getImage(formatString("Terr\\%03d", kind)));
    requestRedraw();
}

PuzzleWidget::PuzzleWidget() {
    addVillainPieces();
    addArtifactPieces();
}

void PuzzleWidget::addPiece(const CountedRef<PuzzlePiece>& piece) {
    addChildAtBottom(piece);
    m_pieces[size_t(piece->place().y * kPuzzleSide + piece->place().x)] = piece;
}

void PuzzleWidget::addVillainPieces() {
    const VillainRegistry& villains = VillainRegistry::instance();
    for (int i = 0; i < villains.count(); ++i) {
        CountedRef<Villain> villain = villains.at(i);
        Point place;
        if (!readPuzzlePlace(villain->configNode().get(), place))
            continue;
        CountedRef<PuzzlePiece> piece = makeRef<PuzzlePiece>(place, isCaptured(villain->number()));
        piece->setClip(villain->portrait());
        addPiece(piece);
    }
}

// An artifact on a villain's place takes the place in the spiral; the villain's piece stays drawn.
void PuzzleWidget::addArtifactPieces() {
    CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
    if (!artifacts)
        return;
    for (NarrowString id = artifacts->firstChildName(); !id.empty(); id = artifacts->nextChildName(id)) {
        Point place;
        if (!readPuzzlePlace(Dispatcher::findNode(artifacts.get(), id).get(), place))
            continue;
        CountedRef<PuzzlePiece> piece = makeRef<PuzzlePiece>(place, MainHero::instance().hasArtifact(id));
        piece->setPicture(getImage("Img\\Inv\\" + id));
        addPiece(piece);
    }
}

// Each piece takes its bounds from its own place, also one whose place a later piece took over.
void PuzzleWidget::setBounds(const Rect& bounds) {
    Widget::setBounds(bounds);
    int w = bounds.w / kPuzzleSide;
    int h = bounds.h / kPuzzleSide;
    for (const CountedRef<Widget>& child : children())
        if (auto* piece = dynamic_cast<PuzzlePiece*>(child.get()))
            piece->setBounds({bounds.x + piece->place().x * w, bounds.y + piece->place().y * h, w, h});
}

void PuzzleWidget::tick() {
    CountedRef<PuzzleWidget> self(this);
    Container::tick();
    if (m_direction < 0)
        return;
    if (const CountedRef<PuzzlePiece>& piece = pieceAt(m_row, m_column); piece && piece->isFound())
        piece->showTerrain();
    stepSpiral();
}

// Down the left column, along the bottom row, up the right column, back along the top row to the
// second column, and inwards; a corner is visited again on the tick the spiral turns there.
void PuzzleWidget::stepSpiral() {
    bool vertical = m_direction == 0 || m_direction == 2;
    int& position = vertical ? m_row : m_column;
    int step = m_direction < 2 ? 1 : -1;
    int& limit = m_limits[m_direction];
    if (position != limit) {
        position += step;
        return;
    }
    limit -= step;
    m_direction = (m_direction + 1) % 4;
    if (m_limits[0] < m_limits[2] && m_limits[1] < m_limits[3])
        m_direction = -1;
}
