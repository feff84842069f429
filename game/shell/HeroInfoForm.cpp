// The class's starting values from "StartHero.<class>" and its squads.
#include "game/shell/HeroInfoForm.h"

#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/core/LanguageTable.h"
#include "game/shell/FormCaptions.h"
#include "game/world/Army.h"
#include "game/world/GameForm.h"
#include "game/world/MainHero.h"
#include "game/world/ParamSource.h"
#include "game/world/TextFormat.h"

namespace {

// Fills a pop-up with the values and squads a hero class starts with, read from the configuration
// rather than from the hero in play. showHeroInfo opens the form over the current one; once
// loaded, the form finds the node of the hero's class and hands it to showValues and showArmy,
// which write to children found by name.
struct ValueRow {
    const char* widget;
    const char* key;
};

constexpr ValueRow kValueRows[] = {
    {"Leadership", "Level0.Leadership"},   {"Commission", "Level0.Commission"}, {"Gold", "Gold"},
    {"Spell power", "Level0.Spell_Power"}, {"Max spells", "Level0.Max_Spells"},
};

void showValues(Container& form, const Dispatcher* start) {
    for (const ValueRow& row : kValueRows) {
        CountedRef<Widget> widget = form.findChild(row.widget);
        int value = 0;
        // A missing child or a key that cannot be read leaves the row as the form has it; a Gold
        // of 7500 becomes "Gold: 7,500" in English.
        if (widget && readOptionalInt(start, row.key, value))
            widget->setText(translate(row.widget) + u": " + formatThousands(value));
    }
}

void showArmy(Container& form, const Dispatcher* start) {
    NarrowString text;
    ConfigValue* armyText = Dispatcher::findValue(start, "Army");
    if (!armyText || !armyText->getString(text))
        return;
    CountedRef<Army> army = makeRef<Army>();
    army->parse(text);
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> squad = army->squad(i);
        // Slots count from 0 but the children from 1, so slot 0 fills "Squad1" and "Count1"; for
        // an empty slot both stay as they are.
        if (!squad)
            continue;
        std::string slot = std::to_string(i + 1);
        GuiMessage picture("SetImage");
        picture.textArg = squad->unit().imageName();
        form.sendToChild("Squad" + slot, picture);
        if (CountedRef<Widget> count = form.findChild("Count" + slot)) {
            std::string digits = std::to_string(squad->count());
            count->setText(WideString(digits.begin(), digits.end()));
            count->setJustify("RB");
        }
    }
}

} // namespace

bool HeroInfoForm::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Cancel") {
        // Removal may drop the last other reference, so this one keeps the form alive until the
        // return.
        CountedRef<Widget> self(this);
        removeFromParent();
        return true;
    }
    return Widget::handleMessage(message);
}

void HeroInfoForm::onLoaded() {
    captionWithNames(*this, {"Cancel"}, "CC");
    CountedRef<Dispatcher> start =
        Dispatcher::findNode(rootDispatcher(), "StartHero." + MainHero::instance().className());
    // Without a node for the class the pop-up stays open with only its "Cancel" button captioned.
    if (!start)
        return;
    showValues(*this, start.get());
    showArmy(*this, start.get());
}

void showHeroInfo() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<HeroInfoForm> info = makeRef<HeroInfoForm>();
    openPopup(info, *form);
    info->setName("HeroInfo");
    info->load("HeroInfo");
}
