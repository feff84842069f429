// The town's form and its services.
#include "game/world/TownForm.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/Random.h"
#include "engine/gui/GuiManager.h"
#include "game/world/CastleObj.h"
#include "game/world/GatherInfoBox.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/NoGoldBox.h"
#include "game/world/SelectContractForm.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "game/world/WorldSeams.h"

namespace {

// Turns button presses and pen events on the town's menu into services for the hero, then rewrites
// the captions to match. The form keeps the town alone; gold, boat, spells and siege weapons are
// read from the hero whenever they are needed. onLoaded fills the form once and calls refresh, and
// the services that change the hero call refresh again when they are done. The purchases repeat
// their own checks, so they do not depend on a button having been disabled in time.
constexpr int kDefaultSiegeWeaponsCost = 3000;
// The first units of the table (the realm's own) never walk a town's square.
constexpr int kUnitsNotShown = 5;

// Sets the child's text when the form has it.
void setChildText(Container& form, const char* name, const WideString& text) {
    // A form without this child is left as it is, so a layout may leave an item out.
    if (CountedRef<Widget> child = form.findChild(name))
        child->setText(text);
}

void enableChild(Container& form, const char* name, bool on) {
    if (CountedRef<Widget> child = form.findChild(name))
        child->enable(on);
}

// A label's text with its colour 0 (none: the form's) and its justification (none: the label's).
void setLabel(Container& form, const char* name, const WideString& text, DWORD color, const char* justify) {
    CountedRef<Widget> label = form.findChild(name);
    if (!label)
        return;
    if (color)
        label->setColor(kColorNorm, color);
    label->setText(text);
    if (justify)
        label->setJustify(justify);
    requestRedraw();
}

} // namespace

int siegeWeaponsCost() {
    // The default stands when the configuration has no such value. The lookup runs at each call;
    // nothing is cached.
    int cost = kDefaultSiegeWeaponsCost;
    if (ConfigValue* value = Dispatcher::findValue(rootDispatcher(), "Rules.SiegeWeaponsCost"))
        value->getInt(cost);
    return cost;
}

void TownForm::onLoaded() {
    const int units = unitDefCount();
    // A table of five units or fewer gets no animation, since the random range would be zero or
    // negative. With 12 units the range is 7, counted from index 5.
    if (units > kUnitsNotShown) {
        GuiMessage animation("SetAnimation");
        animation.textArg =
            "Img\\Army\\" + unitDefAt(kUnitsNotShown + randomInt(units - kUnitsNotShown))->id + ".Layer 1";
        animation.intArg = 4;
        sendToChild("Unit", animation);
    }
    // This caption depends on nothing that changes, so it is set here and refresh leaves it alone.
    if (CountedRef<Widget> gather = findChild("Item3"))
        gather->setTextKey("Gather Information");
    refresh();
}

void TownForm::refresh() {
    const MainHero& hero = MainHero::instance();
    setChildText(*this, "Item1", translate("Get New Contract"));
    refreshBoat();
    setLabel(*this, "Header", translate("Click to return into game"), 0xFFFFFFFF, "CC");
    setLabel(*this, "Town", m_town->displayName(), 0xFFC0FFFF, nullptr);
    // The number goes in after translation, so the translated pattern decides where it stands.
    WideString gold = translate("GP=<N>");
    replacePlaceholder(gold, u"<N>", formatGold(hero.gold()));
    setLabel(*this, "GP", gold, 0, "RC");
    refreshSpell();
    refreshSiegeWeapons();
}

void TownForm::refreshBoat() {
    const MainHero& hero = MainHero::instance();
    if (hero.hasBoat()) {
        setChildText(*this, "Item2", translate("Cancel boat rental"));
        // The boat the hero sails in cannot be given back at sea.
        enableChild(*this, "Item2", hero.travelMode() != TravelMode::Water);
        return;
    }
    WideString rent = translate("Rent boat (<N> week)");
    replacePlaceholderInt(rent, u"<N>", hero.boatRent());
    setChildText(*this, "Item2", rent);
    // Gold is not looked at here: a hero too poor for the rent can still press the item, and
    // toggleBoatRental answers with the no-gold box.
    enableChild(*this, "Item2", canPlaceRentedBoat(*m_town));
}

void TownForm::refreshSpell() {
    const SpellBase& spell = SpellSystem::instance().find(m_town->soldSpell());
    const int buyable = MainHero::instance().spellsBuyable(spell.id());
    // A spell that costs 500 and can be bought three times reads "Name (500): 3"; with none to buy
    // the count is dropped and the item disabled.
    WideString text = spell.displayName() + u" (" + wideDecimal(spell.cost()) + u")";
    if (buyable > 0)
        text += u": " + wideDecimal(buyable);
    setChildText(*this, "Item4", text);
    enableChild(*this, "Item4", buyable > 0);
}

void TownForm::refreshSiegeWeapons() {
    const MainHero& hero = MainHero::instance();
    if (hero.hasSiegeWeapons()) {
        // The weapons are bought once, so for an owner the item goes blank and dead.
        setChildText(*this, "Item5", {});
        enableChild(*this, "Item5", false);
        return;
    }
    WideString text = translate("Buy siege weapons (<N>)");
    replacePlaceholderInt(text, u"<N>", siegeWeaponsCost());
    setChildText(*this, "Item5", text);
    enableChild(*this, "Item5", hero.gold() >= siegeWeaponsCost());
}

bool TownForm::handleMessage(GuiMessage& message) {
    // Held for the call: leaving the town releases this form.
    CountedRef<TownForm> self(this);
    // The base form comes first; the item names below see what it has not taken.
    if (GameForm::handleMessage(message))
        return true;
    if (message.name != "Button")
        return false;
    const NarrowString sender = message.senderName();
    if (sender == "Item1")
        makeRef<SelectContractForm>()->open(*this);
    else if (sender == "Item2")
        toggleBoatRental();
    else if (sender == "Item3")
        gatherInformation();
    else if (sender == "Item4")
        buySpell();
    else if (sender == "Item5")
        buySiegeWeapons();
    else
        return false;
    return true;
}

bool TownForm::onStylus(const StylusEvent& event) {
    CountedRef<TownForm> self(this);
    if (Container::onStylus(event))
        return true;
    // onCancel returns true, so an untaken lift counts as handled, while other untaken pen events
    // are reported as unhandled.
    return event.type == kStylusUp && onCancel();
}

bool TownForm::onCancel() {
    if (Screen* map = adventureScreen())
        switchScreen(map);
    return true;
}

void TownForm::toggleBoatRental() {
    MainHero& hero = MainHero::instance();
    // Gold is checked before placeRentedBoat, because that call already creates the boat. When it
    // returns false no rent is taken.
    if (hero.hasBoat()) {
        hero.removeBoat();
    } else if (hero.gold() < hero.boatRent()) {
        showNoGoldBox();
    } else if (placeRentedBoat(*m_town)) {
        // Later weeks are charged by the week's report.
        hero.addGold(-hero.boatRent());
    }
    refresh();
}

void TownForm::gatherInformation() {
    CountedRef<Location> here = MainHero::instance().location();
    CountedRef<MapObj> found = here ? here->findCastle(m_town->castle()) : nullptr;
    // A missing location or castle arrives here as null and the cast keeps it null, so one test
    // covers these cases and an object of another type. found holds the reference while the raw
    // pointer is in use.
    auto* castle = dynamic_cast<CastleObj*>(found.get());
    if (!castle)
        return;
    const WideString text = castle->infoText();
    if (CountedRef<GatherInfoBox> box = openMessageBox<GatherInfoBox>(text, "OK", castle->portrait()))
        box->setJustify("LT");
}

void TownForm::buySpell() {
    MainHero& hero = MainHero::instance();
    const SpellBase& spell = SpellSystem::instance().find(m_town->soldSpell());
    if (hero.spellsBuyable(spell.id()) < 1)
        return;
    hero.addGold(-spell.cost());
    hero.spells()->add(spell.id(), 1);
    refresh();
}

void TownForm::buySiegeWeapons() {
    MainHero& hero = MainHero::instance();
    // Read once, so the price checked is the price paid.
    const int cost = siegeWeaponsCost();
    // The second test keeps an owner from paying twice.
    if (hero.gold() < cost || hero.hasSiegeWeapons())
        return;
    hero.addGold(-cost);
    hero.setSiegeWeapons(true);
    refresh();
}
