// The recruit form of dwellings: the count within its limits, the value lines, the hire on leaving.
#include "game/world/WarriorsForm.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "engine/gui/GuiManager.h"
#include "game/world/MainHero.h"
#include "game/world/RecruitScreen.h"
#include "game/world/TextFormat.h"

namespace {

// Lets the player choose how many units to recruit and carries out the hire when the form is left.
// setCount derives stock, limit and gold from the chosen number, refresh shows them, and hire
// writes them to the hero and the dwelling. Until then nothing but the form's own fields changes,
// so the count can move up and down freely. The dwelling must be set before onLoaded runs.
constexpr DWORD kPlaceColor = 0xFFFFFFFF;
constexpr DWORD kUnitNameColor = 0xFFFFFF00;
constexpr DWORD kValueColor = 0xFFDCDCDC;
constexpr DWORD kWarningColor = 0xFFFFFFFF;

// The translated text with "<N>" filled.
WideString withNumber(const char* key, const WideString& value) {
    WideString text = translate(key);
    replacePlaceholder(text, u"<N>", value);
    return text;
}

WideString withNumber(const char* key, int value) {
    return withNumber(key, wideDecimal(value));
}

} // namespace

// Works from the dwelling's stock and the hero's gold, not from the previous count, so repeated
// changes do not add up. With 20 available, 1000 gold and a cost of 50, a count of 5 leaves 15
// units and 750 gold.
void WarriorsForm::setCount(int n) {
    const MainHero& hero = MainHero::instance();
    const DefUnit& unit = m_dwelling->unit();
    m_count = n;
    m_remaining = m_dwelling->available() - n;
    m_limit = recruitLimit(hero, unit);
    m_goldAfter = hero.gold() - n * unit.cost;
}

// Gives the full maximum only while the count is 0, as it reads what remains after the current
// choice. With 20 units left, a limit of 12 and 500 gold at a cost of 50, the result is 10.
int WarriorsForm::largestCount() const {
    const DefUnit& unit = m_dwelling->unit();
    if (!MainHero::instance().army()->canTake(unit.id))
        return 0;
    int largest = std::min(m_remaining, m_limit);
    // A unit that costs nothing is not limited by gold.
    if (unit.cost > 0)
        largest = std::min(largest, m_goldAfter / unit.cost);
    // A negative limit or gold amount becomes 0.
    return std::max(0, largest);
}

void WarriorsForm::onLoaded() {
    // Comes first: largestCount and refresh below read the fields it sets.
    setCount(0);
    const DefUnit& unit = m_dwelling->unit();
    if (CountedRef<Widget> header = findChild("Header")) {
        header->setTextKey("Click here to exit");
        header->setJustify("CC");
    }
    GuiMessage ground("SetImage");
    ground.textArg = "Img\\Warriors\\" + (unit.source ? unit.source->id : NarrowString());
    sendToChild("Ground", ground);
    GuiMessage animation("SetAnimationID");
    animation.textArg = unit.animationName();
    sendToChild("Unit", animation);
    if (!MainHero::instance().army()->canTake(unit.id))
        setLine("Warning", translate("Army Overflow"), "CT", kWarningColor);
    GuiMessage largest("SetMaxValue");
    largest.intArg = largestCount();
    sendToChild("Count", largest);
    refresh();
}

void WarriorsForm::setLine(const char* child, const WideString& text, const char* justify, DWORD color) {
    // A layout without this child simply does not show the line.
    CountedRef<Widget> widget = findChild(child);
    if (!widget)
        return;
    widget->setText(text);
    widget->setJustify(justify);
    widget->setColor(kColorNorm, color);
    requestRedraw();
}

void WarriorsForm::refresh() {
    const DefUnit& unit = m_dwelling->unit();
    setLine("Place", translate(unit.source ? unit.source->id : NarrowString()), "CC", kPlaceColor);
    setLine("UnitName", translate(unit.id) + u".", "RC", kUnitNameColor);
    setLine("AvailCount", withNumber("Available: <N>", m_remaining), "LC", kValueColor);
    setLine("Cost", withNumber("Cost= <N> each", unit.cost), "LC", kValueColor);
    setLine("GP", withNumber("GP=<N>", formatGold(m_goldAfter)), "RC", kValueColor);
    setLine("Limit", withNumber("You may recruit up to <N>", m_limit), "LC", kValueColor);
    setLine("How", translate("Recruit how many"), "RC", kValueColor);
    if (CountedRef<GameForm> form = GameForm::current()) {
        GuiMessage preview("TmpGold");
        // Passes on the gold that would be left; the hero's own gold stays as it is until hire.
        preview.intArg = m_goldAfter;
        form->sendToChild("GoldInfo", preview);
    }
}

bool WarriorsForm::handleMessage(GuiMessage& message) {
    // The header button takes the same way out as cancelling, so a chosen count is hired here too.
    if (message.name == "Button" && message.senderName() == "Header")
        return onCancel();
    if (message.name == "NumChanged") {
        setCount(message.intArg);
        refresh();
        return true;
    }
    return GameForm::handleMessage(message);
}

void WarriorsForm::hire() {
    // Leaving with a count of 0 creates no squad and changes neither gold nor stock.
    if (m_count <= 0)
        return;
    MainHero& hero = MainHero::instance();
    hero.army()->merge(makeRef<Squad>(m_count, m_dwelling->unit()));
    // Gold and stock are stored as setCount last worked them out, so they match the amounts the
    // form displayed.
    hero.setGold(m_goldAfter);
    m_dwelling->setAvailable(m_remaining);
}

bool WarriorsForm::onCancel() {
    // Leaving switches the screen, which lets go of this form.
    CountedRef<Widget> self(this);
    // Hiring precedes the switch, so army, gold and stock are already updated when the return
    // screen takes over.
    hire();
    switchScreen(RecruitScreen::instance().returnScreen());
    return true;
}
