// The adventure screen and its form.
#include "game/shell/AdventureScreen.h"

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"
#include "game/shell/AdventureSpellsForm.h"
#include "game/shell/ArmyView.h"
#include "game/shell/CommandKeys.h"
#include "game/shell/GameMenu.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/shell/PuzzleMap.h"
#include "game/world/ContractInfoForm.h"
#include "game/world/GateListScreen.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TextFormat.h"
#include "game/world/TimeSystem.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"

namespace {

// Draws the map around the hero and turns pen, keys and messages into steps or other screens. A
// press on a map cell is only held at first and becomes a step when the pen is lifted inside that
// cell, while a direction key steps at once; both end in stepHero, which moves the hero and then
// refreshes the status line and travel buttons. The pen, key and message handlers let the base
// class act first and take what it leaves. Whether the status line is held is kept outside the
// form, so it can be asked without one.
constexpr int kViewCells = 5;
// "5": the hero's own cell.
constexpr int kStayCommand = 8;

// The step of each direction command (map y grows upwards) and the map cell that taps for it.
struct CommandCell {
    Point step;
    const char* cell;
};
// The index is the command number, used by commandOfCell and stepHero alike, so the order matters
// and the last entry must stay kStayCommand. Letters run down the view and digits to the right:
// command 2 is tapped on B4, one row above and one column right of the hero's C3, and steps {1,
// 1}.
constexpr CommandCell kCommandCells[kCommandCount] = {
    {{-1, 1}, "B2"},  {{0, 1}, "B3"},  {{1, 1}, "B4"},  {{-1, 0}, "C2"}, {{1, 0}, "C4"},
    {{-1, -1}, "D2"}, {{0, -1}, "D3"}, {{1, -1}, "D4"}, {{0, 0}, "C3"},
};

// Keyboard mode's focus rings.
constexpr const char* kButtonRing[] = {"Info", "Fly", "Land", "Towns", "Castles", "Map", "Menu"};
// Up and Down move along this ring, Left and Right along the one above.
constexpr const char* kIconRing[] = {"Villain", "WeaponInfo", "SpellInfo", "MapPieces", "GoldInfo"};

bool s_statusHeld = false;

int commandOfCell(const NarrowString& name) {
    for (int command = 0; command < kCommandCount; ++command)
        if (name == kCommandCells[command].cell)
            return command;
    return kNoCommand;
}

bool onMap(Point cell) {
    return cell.x >= 0 && cell.x < kMapSide && cell.y >= 0 && cell.y < kMapSide;
}

CountedRef<Widget> requiredCorner(Form& form, const char* name) {
    CountedRef<Widget> corner = form.findChild(name);
    // viewRect uses both corners without a test, so a missing one is reported here, with the names
    // of the child and the form.
    if (!corner)
        fatalError("Not found ID <%s> in %s", name, form.name().c_str());
    return corner;
}

// The army view, the hero information, the overview map and the puzzle map, from the panel's
// buttons and the status icons.
bool openPlayView(const GuiMessage& message) {
    // The sender is read for "Button" messages alone, so another message from a widget named "Map"
    // or "Army" opens nothing here.
    NarrowString sender = message.name == "Button" ? message.senderName() : NarrowString();
    if (message.name == "ShowArmyInfo" || sender == "Army")
        showArmyScreen(true);
    else if (message.name == "ShowHeroInfo" || sender == "Info")
        showHeroInfoScreen();
    else if (message.name == "ShowPuzzle")
        openPuzzle();
    else if (sender == "Map")
        showOverviewMap(true);
    else
        return false;
    return true;
}

} // namespace

bool isStatusHeld() {
    return s_statusHeld;
}

CountedRef<Widget> AdventureScreen::createForm() {
    CountedRef<AdventureForm> form = makeRef<AdventureForm>();
    form->load("Game");
    if (CountedRef<Location> continent = World::instance().location(MainHero::instance().continent()))
        continent->activateObjects();
    return form.get();
}

namespace {

Screen* theAdventureScreen() {
    static AdventureScreen s_screen;
    return &s_screen;
}

} // namespace

void registerAdventureScreen() {
    // The function is stored, not its result, so registering does not yet build the screen.
    worldSeams().adventureScreen = theAdventureScreen;
}

AdventureForm::AdventureForm() {
    // The flag outlives the form. Without this reset, a form replaced while its status line was
    // held would pass the shown week on to the next one.
    s_statusHeld = false;
}

void AdventureForm::onLoaded() {
    m_cornerA1 = requiredCorner(*this, "A1");
    m_cornerE5 = requiredCorner(*this, "E5");
    if (CountedRef<Widget> status = findChild("Status"))
        status->setFont(fontByName(kStatusFont));
    updateStatus();
    updateTravelButtons();
    MainHero& hero = MainHero::instance();
    // A new or loaded hero has not moved yet: the travel mode's animation shows the hero.
    if (!hero.animation())
        hero.selectAnimation();
    // A hero without an army object is passed over; only an army that exists with no squads leads
    // to disgrace.
    if (hero.army() && hero.army()->squadCount() == 0)
        hero.disgrace();
}

Rect AdventureForm::viewRect() const {
    const Rect& a1 = m_cornerA1->bounds();
    const Rect& e5 = m_cornerE5->bounds();
    // Spans from the top left of A1 to the bottom right of E5: A1 at (10, 20) and E5 at (170,
    // 180), 40 x 40 in size, give {10, 20, 200, 200}.
    return {a1.x, a1.y, e5.x + e5.w - a1.x, e5.y + e5.h - a1.y};
}

void AdventureForm::drawBackground() {
    Form::drawBackground();
    // The order is the layering: the map goes over the form's own background, the arrow and the
    // week over the map.
    drawMap(viewRect());
    drawArrow();
    drawWeek();
}

void AdventureForm::drawMap(const Rect& view) const {
    MainHero& hero = MainHero::instance();
    CountedRef<Location> continent = World::instance().location(hero.continent());
    if (!continent)
        return;
    // Whole-number division: a view 203 wide gives cells of 40 and leaves 3 pixels at the right
    // without map.
    int cw = view.w / kViewCells;
    int ch = view.h / kViewCells;
    // The lower left cell of the view, two cells from the hero both ways, which keeps him in the
    // middle. Near the map's edge it goes negative: a hero at x 0 gives -2.
    Point origin{hero.position().x - 2, hero.position().y - 2};
    // Map y grows upwards and screen y downwards, so row i is drawn at 4 - i: the origin's row, i
    // = 0, lands at the bottom.
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j)
            continent->drawCell({origin.x + j, origin.y + i}, {view.x + j * cw, view.y + (4 - i) * ch});
    Rect cells{origin.x, origin.y, kViewCells, kViewCells};
    // Objects wait until all terrain is drawn, so no neighbouring cell is painted over them; the
    // hero comes last and lies on top of both.
    for (int k = 0; k < continent->objectCount(); ++k) {
        CountedRef<MapObj> object = continent->object(k);
        if (cells.contains(object->x(), object->y()))
            object->draw(
                {view.x + cw * (object->x() - origin.x), view.y + ch * (4 - (object->y() - origin.y))});
    }
    hero.draw({view.x + 2 * cw, view.y + 2 * ch});
}

void AdventureForm::drawArrow() const {
    // Sliding the pen off the cell hides the arrow without ending the press, and sliding back
    // shows it again.
    if (!m_pressed || !m_penInside || !m_arrowImage)
        return;
    Size size = m_arrowImage->getSize();
    Point centre = m_pressedCell.center();
    m_arrowImage->draw({centre.x - size.w / 2, centre.y - size.h / 2}, kDrawNormal);
}

void AdventureForm::drawWeek() const {
    CountedRef<Widget> status = findChild("Status");
    CountedRef<Painter> painter = currentPainter();
    if (!s_statusHeld || !status || !painter)
        return;
    const Rect& s = status->bounds();
    CountedRef<RleSprite> frame = getImage("Img\\Arrows\\selOk");
    Size size = frame->getSize();
    Rect r{s.x, s.y + s.h + 2, size.w, size.h};
    frame->draw({r.x, r.y}, kDrawNormal);
    const TimeSystem& time = TimeSystem::instance();
    if (CountedRef<RleSprite> unit = getImage(findDefUnit(time.unitOfWeek()).imageName()))
        unit->draw({r.x, r.y}, kDrawNormal);
    WideString text = translate("Week #<N>");
    replacePlaceholderInt(text, u"<N>", time.week());
    CountedRef<Font> font = defaultFont();
    // Without a font the strip has no height.
    Rect strip{r.x, r.y + r.h, r.w, font ? font->height() : 0};
    painter->setColor(0xFF404040);
    painter->fillRect(strip);
    painter->setColor(0xFFFFFFFF);
    drawTextJustified(text, strip, "CT");
}

bool AdventureForm::onStylus(const StylusEvent& event) {
    // Holds the form through the call: a child's handler or a hero step may close it while its
    // members are still in use.
    CountedRef<Widget> self(this);
    if (Container::onStylus(event))
        return true;
    if (event.type == kStylusDown) {
        penDown(event);
        // A press counts as unhandled even when it hit a map cell; of the form's own pen handling,
        // only the step on lifting returns true.
        return false;
    }
    if (m_pressed && event.type == kStylusMove) {
        bool inside = m_pressedCell.contains(event.x, event.y);
        // Redraws only when the pen crosses the cell's border, not on every move.
        if (inside != m_penInside) {
            m_penInside = inside;
            requestRedraw();
        }
        return false;
    }
    if (event.type != kStylusUp)
        return false;
    if (m_pressed) {
        // Cleared before the step, which may open another screen, so the form is not left with a
        // held cell. The command and the cell's rectangle stay set for the test below.
        m_pressed = false;
        m_arrowImage.reset();
        requestRedraw();
        // The pen may leave the cell without a move reported in between: its lifting point counts.
        if (m_penInside && m_pressedCell.contains(event.x, event.y)) {
            stepHero(m_pressedCommand);
            return true;
        }
    }
    // No position is tested, so the week goes away wherever the pen is lifted.
    if (s_statusHeld) {
        s_statusHeld = false;
        requestRedraw();
    }
    return false;
}

bool AdventureForm::penDown(const StylusEvent& event) {
    if (event.button != 1)
        return false;
    CountedRef<Widget> under = childAt({event.x, event.y});
    if (!under)
        return false;
    // The map cells are child widgets, told apart from the others by names such as "C3".
    int command = commandOfCell(under->name());
    if (command != kNoCommand)
        pressCell(command, *under);
    else if (under->name() == "Status")
        s_statusHeld = true;
    return false;
}

void AdventureForm::pressCell(int command, const Widget& cell) {
    m_pressedCommand = command;
    m_pressed = true;
    m_penInside = true;
    // The hero's own cell shows the stop mark; the other cells the arrow of their direction.
    m_arrowImage =
        getImage("Img\\Arrows\\" + (command == kStayCommand ? NarrowString("stop") : commandName(command)));
    // The rectangle is copied, so later moves are tested without looking the widget up again.
    m_pressedCell = cell.bounds();
    requestRedraw();
}

bool AdventureForm::onKey(KeyCode key, bool down) {
    CountedRef<Widget> self(this);
    if (GameForm::onKey(key, down))
        return true;
    if (!down)
        return false;
    int command = commandOfKey(key);
    if (command == kNoCommand)
        return false;
    stepHero(command);
    // The key counts as handled even when the step would leave the map and stepHero ignores it.
    return true;
}

bool AdventureForm::navigate(KeyCode key) {
    if (!isKeyboardMode())
        return false;
    CountedRef<Widget> target;
    if (isGuiKey(GuiKey::Left, key) || isGuiKey(GuiKey::Right, key))
        target = cycleFocus(kButtonRing, int(std::size(kButtonRing)), isGuiKey(GuiKey::Left, key) ? -1 : 1);
    else if (isGuiKey(GuiKey::Up, key) || isGuiKey(GuiKey::Down, key))
        target = cycleFocus(kIconRing, int(std::size(kIconRing)), isGuiKey(GuiKey::Up, key) ? -1 : 1);
    // Other keys, and a ring that yields no widget, leave the focus alone and the key unhandled.
    if (!target)
        return false;
    moveFocus(target.get());
    return true;
}

bool AdventureForm::handleMessage(GuiMessage& message) {
    CountedRef<Widget> self(this);
    if (GameForm::handleMessage(message))
        return true;
    if (message.name == "UpdateTimeInfo") {
        updateStatus();
        return true;
    }
    if (message.name == "ShowContractInfo") {
        showContractInfo();
        return true;
    }
    if (message.name == "ShowSpellInfo") {
        openAdventureSpells();
        return true;
    }
    // Asked before the "Button" test because it also takes messages with names of their own, such
    // as "ShowPuzzle".
    if (openPlayView(message))
        return true;
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Exit") {
        if (GuiManager* application = guiManager())
            application->quit();
        return true;
    }
    if (sender == "Menu") {
        openGameMenu();
        return true;
    }
    if (sender == "Fly" || sender == "Land") {
        if (sender == "Fly")
            MainHero::instance().fly();
        else
            MainHero::instance().land();
        // Reads the travel mode back from the hero, so the buttons show what he really did, not
        // what was pressed.
        updateTravelButtons();
        return true;
    }
    if (sender == "Towns" || sender == "Castles") {
        if (sender == "Towns")
            showTownGateList();
        else
            showCastleGateList();
        return true;
    }
    return false;
}

void AdventureForm::tick() {
    CountedRef<Widget> self(this);
    MainHero::instance().tick();
    Container::tick();
    // Catches position changes that did not come through stepHero. updateTravelButtons stores the
    // position it worked from, so the buttons are refreshed once per change and not on every tick.
    if (MainHero::instance().position() != m_lastHeroPos)
        updateTravelButtons();
}

void AdventureForm::stepHero(int command) {
    if (command < 0 || command >= kCommandCount)
        return;
    MainHero& hero = MainHero::instance();
    Point step = kCommandCells[command].step;
    Point target{hero.position().x + step.x, hero.position().y + step.y};
    // The stay command has the step {0, 0}, so it passes this test and calls moveTo with the
    // hero's own cell.
    if (!onMap(target))
        return;
    CountedRef<Widget> self(this);
    hero.moveTo(target);
    // The step may have opened a battle, a town or another screen.
    if (!isActiveScreen(adventureScreen()))
        return;
    updateStatus();
    updateTravelButtons();
}

void AdventureForm::updateStatus() {
    CountedRef<Widget> status = findChild("Status");
    if (!status)
        return;
    status->setText(TimeSystem::instance().statusText());
    status->setJustify("RC");
}

void AdventureForm::updateTravelButtons() {
    const MainHero& hero = MainHero::instance();
    // The two buttons take turns: one is shown and the other hidden. The shown one can still be
    // disabled, for example "Fly" on foot while canFly is false.
    bool flying = hero.travelMode() == TravelMode::Fly;
    CountedRef<Widget> fly = findChild("Fly");
    CountedRef<Widget> land = findChild("Land");
    if (fly) {
        fly->show(!flying);
        fly->enable(!flying && hero.canFly());
    }
    if (land) {
        land->show(flying);
        land->enable(flying && hero.canLand());
    }
    m_lastHeroPos = hero.position();
}
