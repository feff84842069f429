// The hero information screen, its inventory cells and the journey box.
#include "game/shell/HeroInfoScreen.h"

#include <climits>

#include "engine/core/Dispatcher.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"
#include "game/shell/NewGameScreens.h"
#include "game/shell/ReturnScreen.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

// Shows the hero's portrait, figures, artifacts and continents, and lets a hero at sea start a
// journey. The pictures are set once when the form is loaded, while the name and figures are
// written over the background at every draw. A tap or key on a cell becomes a "Button" message to
// the parent; the form finds the continent from the sender's name and may open a TravelBox, whose
// "Yes" makes the journey. s_return remembers the screen the form was opened from: leaving goes
// back to it, and a journey is offered only if it is the adventure screen.
constexpr int kInventoryColumns = 4;
// The continent cells, for continents 0 to 3.
constexpr const char* kContinentCells[] = {"A5", "A6", "B5", "B6"};
constexpr DWORD kTextColor = 0xFFFFFFFF;

ReturnScreen s_return;

void setPicture(Container& form, const NarrowString& child, const NarrowString& picture) {
    GuiMessage message("SetImage");
    message.textArg = picture;
    form.sendToChild(child, message);
}

// An artifact the configuration defines; a saved game may name any other text.
bool isDefinedArtifact(const NarrowString& id) {
    return bool(Dispatcher::findNode(rootDispatcher(), "Artifacts." + id));
}

// The continent number is the cell's place in the table, so "B5" gives 2; another sender gives -1.
int continentOfCell(const NarrowString& name) {
    for (int i = 0; i < int(std::size(kContinentCells)); ++i)
        if (name == kContinentCells[i])
            return i;
    return -1;
}

// Limits instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int clampedToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

} // namespace

InfoScreen& infoScreen() {
    static InfoScreen s_screen;
    return s_screen;
}

CountedRef<Widget> InfoScreen::createForm() {
    CountedRef<InfoForm> form = makeRef<InfoForm>();
    form->load("Info");
    return form.get();
}

void showHeroInfoScreen() {
    s_return.open(infoScreen());
}

// The leadership is widened before the bonus is added, so that the sum cannot overflow an int.
std::array<HeroFigure, 10> heroFigures() {
    const MainHero& hero = MainHero::instance();
    return {{
        {"Leadership", std::int64_t(hero.leadership()) + hero.bonusLeadership()},
        {"Commission", hero.weeklyIncome()},
        {"Gold", hero.gold()},
        {"Spell power", hero.spellPower()},
        {"Max spells", hero.maxSpells()},
        {"Villains caught", hero.capturedVillainCount()},
        {"Artifacts found", hero.artifactCount()},
        {"Castles garrisoned", hero.castleCount()},
        {"Followers killed", hero.followersKilled()},
        {"Current score", hero.finalScore()},
    }};
}

CountedRef<Widget> InfoForm::createWidget(const NarrowString& type) {
    if (type == "ImageX")
        return makeRef<ImageX>();
    return GameForm::createWidget(type);
}

void InfoForm::onLoaded() {
    showPictures();
    if (CountedRef<Widget> header = findChild("Header")) {
        header->setTextKey("Click to return into game");
        header->setJustify("CC");
    }
}

void InfoForm::showPictures() {
    const MainHero& hero = MainHero::instance();
    // Only a class the game knows has a portrait.
    if (isHeroClass(hero.className()))
        setPicture(*this, "Hero", "Img\\Heroes\\" + hero.className());
    // An artifact's id is also the name of the child that shows it, so the empty pictures are set
    // first; set later, they would cover an artifact whose id is a cell name such as "A1".
    for (int n = 1; n <= kInventoryColumns; ++n) {
        setPicture(*this, formatString("A%d", n), "Img\\Inv\\emptyA");
        setPicture(*this, formatString("B%d", n), "Img\\Inv\\emptyB");
    }
    for (int i = 0; i < hero.artifactCount(); ++i)
        if (isDefinedArtifact(hero.artifact(i)))
            setPicture(*this, hero.artifact(i), "Img\\Inv\\" + hero.artifact(i));
    // These cells lie past the four columns emptied above. An unknown continent gets the picture
    // "map", a known one the picture named after its cell.
    for (int i = 0; i < int(std::size(kContinentCells)); ++i) {
        NarrowString cell = kContinentCells[i];
        setPicture(*this, cell, "Img\\Inv\\" + (hero.isContinentKnown(i) ? cell : NarrowString("map")));
    }
}

void InfoForm::drawBackground() {
    // The base draws first so that the texts land on top of the background.
    Form::drawBackground();
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    painter->setColor(kTextColor);
    if (CountedRef<Widget> name = findChild("Name"))
        drawTextJustified(MainHero::instance().fullName(), name->bounds(), "LC");
    drawFigures();
}

// A figure's child named by its label shows the label on the left and the number on the right; one
// named by the label and "_L" shows "label: 12,345".
void InfoForm::drawFigures() const {
    for (const HeroFigure& figure : heroFigures()) {
        // The plain child wins when the form has both. Only the joined text is limited to the int
        // range before it is formatted.
        if (CountedRef<Widget> plain = findChild(figure.label)) {
            drawTextKeyJustified(figure.label, plain->bounds(), "LC");
            drawTextJustified(wideDecimal(figure.value), plain->bounds(), "RC");
        } else if (CountedRef<Widget> joined = findChild(NarrowString(figure.label) + "_L")) {
            WideString text = translate(figure.label) + u": " + formatThousands(clampedToInt(figure.value));
            drawTextJustified(text, joined->bounds(), "LC");
        }
    }
}

bool InfoForm::onStylus(const StylusEvent& event) {
    // A child that takes the event may leave the screen, so the form holds itself until the
    // return.
    CountedRef<InfoForm> self(this);
    if (Container::onStylus(event))
        return true;
    if (event.type != kStylusUp)
        return false;
    onCancel();
    return true;
}

bool InfoForm::onKey(KeyCode key, bool down) {
    // Asked for first, so that the form is not touched after a key that may have left the screen.
    requestRedraw();
    return GameForm::onKey(key, down);
}

bool InfoForm::handleMessage(GuiMessage& message) {
    CountedRef<InfoForm> self(this);
    if (message.name == "Button") {
        NarrowString sender = message.senderName();
        if (sender == "Header")
            return onCancel();
        int continent = continentOfCell(sender);
        if (continent >= 0) {
            // The press counts as handled even for an unknown continent, where nothing happens.
            if (MainHero::instance().isContinentKnown(continent))
                offerTravel(continent);
            return true;
        }
    }
    return GameForm::handleMessage(message);
}

bool InfoForm::onCancel() {
    s_return.back();
    return true;
}

// Only on the way from the adventure screen, and to another continent: by boat the question,
// on foot the advice to board one.
void InfoForm::offerTravel(int continent) {
    const MainHero& hero = MainHero::instance();
    Screen* adventure = adventureScreen();
    // TravelBox switches to the adventure screen before the journey, so a visit from another
    // screen gets no offer.
    if (!adventure || s_return.screen() != adventure || continent == hero.continent())
        return;
    CountedRef<Location> location = World::instance().location(continent);
    if (!location)
        return;
    if (hero.travelMode() != TravelMode::Water) {
        openMessageBox<InfoBox>(translate("To travel to another continent you must board a boat."), "OK",
                                "Img\\Main\\sail.Layer 1");
        return;
    }
    // The name is put in after the translation, so each language can place it where its grammar
    // needs.
    WideString text = translate("Travel to <NAME>?");
    replacePlaceholder(text, u"<NAME>", location->displayName());
    openMessageBox<TravelBox>(text, "Yes,No", location->mapIconName(), continent);
}

void ImageX::draw() {
    Image::draw();
    if (isKeyboardMode() && isFocused())
        getImage("Img\\$HiCell")->draw({bounds().x, bounds().y}, kDrawNormal);
}

bool ImageX::onStylus(const StylusEvent& event) {
    // Only the lift is tested; where the pen went down does not matter here.
    if (event.type != kStylusUp || !hitTest({event.x, event.y}))
        return false;
    press();
    return true;
}

bool ImageX::onKey(KeyCode key, bool down) {
    if (!isKeyboardMode() || !down || !isGuiKey(GuiKey::Select, key))
        return false;
    press();
    return true;
}

void ImageX::press() {
    // The answer may leave the screen and release the form that holds this cell.
    CountedRef<ImageX> self(this);
    GuiMessage message("Button");
    sendGuiMessage(this, parent(), message);
}

// That the continent is known and the hero is on water was checked before the box opened, so only
// the answer is tested here.
bool TravelBox::onButton(const NarrowString& button) {
    if (button != "Yes")
        return false;
    // The adventure form comes first: the journey ends the week, whose boxes open on it.
    switchScreen(adventureScreen());
    MainHero::instance().travelToContinent(m_continent);
    return true;
}
