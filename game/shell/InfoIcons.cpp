// The status icons: what each draws and the message each sends.
#include "game/shell/InfoIcons.h"

#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "game/world/GameForm.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/VillainRegistry.h"

namespace {

// Draws five small status icons from the hero's state and turns a tap or key on one into a named
// message to its parent. Apart from the gold preview, the state is read anew at each draw, so a
// change in the hero needs no notice to the icons. Animated and plain icons have different bases
// and share their input tests and focus frame through free functions; each icon adds its own
// drawing and message. Kept between frames are the clips, the contract last shown, the puzzle bits
// and the gold preview. registerInfoIcons makes the icons available to forms by type name.
constexpr DWORD kWhite = 0xFFFFFFFF;

void drawPicture(const char* name, Point at) {
    if (CountedRef<RleSprite> picture = getImage(name))
        picture->draw(at, kDrawNormal);
}

Point corner(const Widget& widget) {
    return {widget.bounds().x, widget.bounds().y};
}

template <typename Icon> CountedRef<Widget> makeIcon() {
    return makeRef<Icon>().get();
}

} // namespace

void drawIconFocusFrame(const Widget& icon) {
    if (!icon.isFocused())
        return;
    drawPicture("Img\\$HiCell", corner(icon));
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    painter->setColor(kWhite);
    Rect frame = icon.bounds();
    painter->drawRect(frame);
    // The second outline lies one pixel inside the first, which makes the frame two pixels thick.
    frame.inflate(-1, -1);
    painter->drawRect(frame);
}

bool iconStylusActivates(const Widget& icon, const StylusEvent& event) {
    return event.type == kStylusUp && icon.bounds().contains(event.x, event.y);
}

bool iconKeyActivates(const Widget& icon, KeyCode key, bool down) {
    return down && icon.isFocused() && (isGuiKey(GuiKey::Select, key) || isGuiKey(GuiKey::Start, key));
}

void sendIconMessage(Widget& icon, const char* message) {
    GuiMessage note(message);
    sendGuiMessage(&icon, icon.parent(), note);
}

bool InfoIconWidget::onStylus(const StylusEvent& event) {
    if (!iconStylusActivates(*this, event))
        return false;
    // The message may close the form that owns the icon, so a reference is held until the return.
    CountedRef<Widget> self(this);
    activate();
    return true;
}

bool InfoIconWidget::onKey(KeyCode key, bool down) {
    if (!iconKeyActivates(*this, key, down))
        return false;
    CountedRef<Widget> self(this);
    activate();
    return true;
}

void InfoIconWidget::drawUnavailable(const char* picture) {
    drawPicture(picture, corner(*this));
    drawIconFocusFrame(*this);
}

void InfoIconWidget::drawNamedClip(const char* animation) {
    // The clip is made on the first draw that needs it and then kept; if it cannot be made, the
    // next draw tries again.
    if (!clip())
        if (CountedRef<AnimationClip> made = createAnimation(animation))
            setClip(made);
    Animation::draw();
    drawIconFocusFrame(*this);
}

void ContractInfo::draw() {
    int contract = MainHero::instance().contract();
    if (contract < 0) {
        drawUnavailable("Img\\UI\\NoContract");
        return;
    }
    // The clip changes only with the contract number. That number is remembered through a time
    // without a contract, so 3, then -1, then 3 again keeps the clip, while 3 followed by 5
    // replaces it.
    if (contract != m_shownContract) {
        m_shownContract = contract;
        setClip(VillainRegistry::instance().find(contract)->portrait());
    }
    Animation::draw();
    drawIconFocusFrame(*this);
}

void ContractInfo::activate() {
    sendIconMessage(*this, "ShowContractInfo");
}

void WeaponInfo::draw() {
    if (!MainHero::instance().hasSiegeWeapons())
        drawUnavailable("Img\\UI\\NoWeapon");
    else
        drawNamedClip("SiegeWeapon");
}

void WeaponInfo::activate() {
    sendIconMessage(*this, "ShowArmyInfo");
}

void SpellInfo::draw() {
    if (!MainHero::instance().canUseSpells())
        drawUnavailable("Img\\UI\\NoSpell");
    else
        drawNamedClip("SpellInfo");
}

void SpellInfo::activate() {
    sendIconMessage(*this, "ShowSpellInfo");
}

bool PlainInfoIcon::onStylus(const StylusEvent& event) {
    if (!iconStylusActivates(*this, event))
        return false;
    CountedRef<Widget> self(this);
    activate();
    return true;
}

bool PlainInfoIcon::onKey(KeyCode key, bool down) {
    if (!iconKeyActivates(*this, key, down))
        return false;
    CountedRef<Widget> self(this);
    activate();
    return true;
}

void MapPieces::uncover(const char* section, const NarrowString& id) {
    CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), NarrowString(section) + "." + id);
    Point place;
    // The row picks the byte and the column the bit: PX = 2 and PY = 1 add the value 4 to
    // m_pieces[1]. A row is one byte, so columns must stay below 8.
    if (readPuzzlePlace(node.get(), place))
        m_pieces[size_t(place.y)] |= std::uint8_t(1u << place.x);
}

void MapPieces::rebuildPieces() {
    // Cleared first, so that the bits show just the present finds; a find listed twice sets the
    // same bit again.
    m_pieces.fill(0);
    const MainHero& hero = MainHero::instance();
    for (int i = 0; i < hero.artifactCount(); ++i)
        uncover("Artifacts", hero.artifact(i));
    // Villain sections are named by number, such as "Villains.3".
    for (int i = 0; i < hero.capturedVillainCount(); ++i)
        uncover("Villains", std::to_string(hero.capturedVillain(i)));
}

void MapPieces::draw() {
    rebuildPieces();
    Point at = corner(*this);
    drawPicture("Img\\UI\\map", at);
    CountedRef<RleSprite> brick = getImage("Img\\UI\\brick");
    Size size = brick ? brick->getSize() : Size{};
    // Bricks start one pixel in from the map's corner; with bricks of 6 x 6, row 2 and column 3
    // land 19 to the right and 13 down. Without the brick picture no piece is covered.
    for (int row = 0; row < kPuzzleSide; ++row)
        for (int column = 0; column < kPuzzleSide; ++column)
            if (brick && !(m_pieces[size_t(row)] & (1u << column)))
                brick->draw({at.x + 1 + column * size.w, at.y + 1 + row * size.h}, kDrawNormal);
    drawIconFocusFrame(*this);
}

void MapPieces::activate() {
    sendIconMessage(*this, "ShowPuzzle");
}

int GoldInfo::shownThousands() const {
    int gold = m_previewGold >= 0 ? m_previewGold : MainHero::instance().gold();
    // Integer division drops the remainder, so 12,999 shows as 12.
    return gold / 1000;
}

void GoldInfo::draw() {
    drawPicture("Img\\UI\\gold", corner(*this));
    if (CountedRef<Painter> painter = currentPainter()) {
        painter->setColor(kWhite);
        std::string digits = std::to_string(shownThousands());
        drawTextJustified(WideString(digits.begin(), digits.end()), bounds(), "RT");
    }
    drawIconFocusFrame(*this);
}

bool GoldInfo::handleMessage(GuiMessage& message) {
    if (message.name != "TmpGold")
        return Widget::handleMessage(message);
    // Kept until the next such message; any negative number brings back the hero's own gold.
    m_previewGold = message.intArg;
    requestRedraw();
    return false;
}

void GoldInfo::activate() {
    sendIconMessage(*this, "ShowHeroInfo");
}

void registerInfoIcons() {
    setGameWidgetMaker("ContractInfo", makeIcon<ContractInfo>);
    setGameWidgetMaker("WeaponInfo", makeIcon<WeaponInfo>);
    setGameWidgetMaker("SpellInfo", makeIcon<SpellInfo>);
    setGameWidgetMaker("MapPieces", makeIcon<MapPieces>);
    setGameWidgetMaker("GoldInfo", makeIcon<GoldInfo>);
}
