// The continent choice pop-up.
#include "game/shell/SelectContinent.h"

#include "engine/core/Strings.h"
#include "game/shell/FormCaptions.h"
#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/World.h"

// Lets the player pick a known continent: the pop-up is attached to the current game form, its
// captions are filled once its layout is loaded, and a press is turned from the button's name back
// into a continent index. That one index numbers the world's locations, the hero's known
// continents and the "Item" buttons, so the three must stay in step.
int numberedChild(const NarrowString& name, const char* prefix, char first) {
    NarrowString start(prefix);
    if (name.compare(0, start.size(), start) != 0 || name.size() <= start.size())
        return -1;
    char digit = name[start.size()];
    if (digit < first || digit > '9')
        return -1;
    // "Item3" gives 3 with the default first digit and 2 when counting starts at '1'. Later
    // characters are ignored, so "Item12" gives 1.
    return digit - first;
}

void ShowSelectContinent() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<SelectContinentPopup> popup = makeRef<SelectContinentPopup>();
    openPopup(popup, *form);
    popup->load("SelectContinent");
}

void SelectContinentPopup::onLoaded() {
    captionChild(*this, "Header", "Go to which continent?", "CC");
    // A word button without its word would not show.
    captionChild(*this, "Cancel", "Cancel", "CC");
    const MainHero& hero = MainHero::instance();
    for (int i = 0; i < World::instance().count(); ++i) {
        if (!hero.isContinentKnown(i))
            continue;
        CountedRef<Widget> item = findChild(formatString("Item%d", i));
        CountedRef<Location> continent = World::instance().location(i);
        if (!item || !continent)
            continue;
        item->setText(continent->displayName());
        item->setJustify("CC");
    }
}

bool SelectContinentPopup::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return Widget::handleMessage(message);
    // Keeps the pop-up alive until the method ends, as removeFromParent may drop the last other
    // reference.
    CountedRef<Widget> self(this);
    NarrowString sender = message.senderName();
    if (sender == "Cancel") {
        removeFromParent();
        return true;
    }
    if (sender.compare(0, 4, "Item") != 0)
        return false;
    int index = numberedChild(sender, "Item");
    // A press for a continent the hero does not know is taken but leaves the pop-up open.
    if (index >= 0 && MainHero::instance().isContinentKnown(index)) {
        removeFromParent();
        MainHero::instance().travelToContinent(index);
    }
    return true;
}
