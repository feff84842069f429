// Recruiting the king's soldiers.
#include "game/world/CastleRecruitForm.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "game/world/CastleSubForm.h"
#include "game/world/MainHero.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"

// Offers five kinds of soldiers and bounds the chosen counts by the hero's rank, leadership, gold
// and free army slots. onLoaded must fill all the rows before update runs, since update reads the
// unit of each. A changed count arrives as a message and is stored in its row; update then works
// out the gold left, the free slots and the largest count of the available rows again. The hero's
// army and gold stay untouched until leave calls commit, which happens before the hall gets the
// exit message.
const RoyalUnit kRoyalUnits[CastleRecruitForm::kRows] = {
    {"Militia", 0}, {"Archers", 0}, {"Pikemen", 0}, {"Cavalry", 1}, {"Knights", 2},
};

namespace {

CountedRef<Widget> rowChild(Form& form, const char* prefix, int k) {
    return form.findChild(formatString("%s%d", prefix, k));
}

void sendToRow(Form& form, const char* prefix, int k, const char* messageName, int value) {
    GuiMessage message(messageName);
    message.intArg = value;
    form.sendToChild(formatString("%s%d", prefix, k), message);
}

// The row of a "Count<k>" field: its last character, 1 to 5; 0 for any other name.
int rowOfSender(const NarrowString& name) {
    // back() needs a non-empty name. A result of 0 reads as false in handleMessage, so such a
    // message changes no row.
    if (name.empty())
        return 0;
    const int k = name.back() - '0';
    return k >= 1 && k <= CastleRecruitForm::kRows ? k : 0;
}

} // namespace

void CastleRecruitForm::onLoaded() {
    setCaption(*this, "Recruit", "Recruit Soldiers");
    setCaption(*this, "Exit", "Return", "CC");
    for (int k = 1; k <= kRows; ++k)
        fillRow(k);
    update();
}

void CastleRecruitForm::fillRow(int k) {
    const MainHero& hero = MainHero::instance();
    Row& row = m_rows[size_t(k - 1)];
    row = Row{};
    row.unit = &findDefUnit(kRoyalUnits[k - 1].id);
    row.owned = hero.army()->unitCount(row.unit->id) > 0;
    row.limit = recruitLimit(hero, *row.unit);
    row.available = hero.level() >= kRoyalUnits[k - 1].minimumRank;
    if (CountedRef<Widget> name = rowChild(*this, "Name", k)) {
        if (row.available)
            name->setText(translate(row.unit->id) + u" (" + formatGold(row.limit) + u")");
        else
            name->setTextKey(row.unit->id);
    }
    // The child named "Limit" shows the unit's price; the number the hero can lead stands in
    // brackets after the name.
    if (CountedRef<Widget> price = rowChild(*this, "Limit", k)) {
        if (row.available)
            price->setText(wideDecimal(row.unit->cost));
        else
            price->setTextKey("N/A");
        price->setJustify("RC");
    }
    // A soldier without a price cannot be counted against the gold.
    enableRow(k, row.available && row.limit >= 1 && row.unit->cost > 0);
}

void CastleRecruitForm::enableRow(int k, bool on) {
    for (const char* prefix : {"Name", "Count", "Limit"})
        if (CountedRef<Widget> child = rowChild(*this, prefix, k))
            child->enable(on);
    requestRedraw();
}

void CastleRecruitForm::update() {
    const MainHero& hero = MainHero::instance();
    int freeSlots = Army::kSlots - hero.army()->squadCount();
    m_goldLeft = hero.gold();
    for (const Row& row : m_rows) {
        if (!row.owned && row.count > 0)
            --freeSlots;
        m_goldLeft -= row.count * row.unit->cost;
    }
    showHallGold(*this, m_goldLeft);
    for (int k = 1; k <= kRows; ++k) {
        Row& row = m_rows[size_t(k - 1)];
        // Rows above the hero's rank stay as fillRow disabled them.
        if (!row.available)
            continue;
        // Only a new kind of unit needs a slot. A row already chosen has had its slot taken off
        // above and an owned kind needs none, so neither is blocked when the slots run out.
        const bool blocked = freeSlots <= 0 && row.count == 0 && !row.owned;
        sendToRow(*this, "Count", k, "SetValue", row.count);
        // The gold left already has this row's own count taken off, so that count is added back:
        // with 1000 gold, cost 50 and 4 chosen here alone, 800 is left and 800 / 50 + 4 = 20.
        row.affordable = row.unit->cost > 0 ? m_goldLeft / row.unit->cost + row.count : 0;
        const int largest = blocked ? 0 : std::min(row.limit, row.affordable);
        sendToRow(*this, "Count", k, "SetMaxValue", largest);
        enableRow(k, largest > 0);
    }
}

void CastleRecruitForm::commit() {
    MainHero& hero = MainHero::instance();
    int price = 0;
    for (Row& row : m_rows) {
        if (row.count <= 0)
            continue;
        hero.army()->merge(makeRef<Squad>(row.count, *row.unit));
        price += row.count * row.unit->cost;
        // Cleared so that a second commit neither hires nor charges for the same soldiers.
        row.count = 0;
    }
    hero.addGold(-price);
}

void CastleRecruitForm::leave(GuiMessage& message) {
    // Leaving pops this form off the hall, which may drop the last reference to it.
    CountedRef<Widget> self(this);
    commit();
    passToHall(*this, message);
}

bool CastleRecruitForm::handleMessage(GuiMessage& message) {
    if (Form::handleMessage(message))
        return true;
    if (message.name == "Button" && message.senderName() == "Exit") {
        leave(message);
        return true;
    }
    if (message.name == "NumChanged") {
        if (const int k = rowOfSender(message.senderName())) {
            m_rows[size_t(k - 1)].count = message.intArg;
            update();
        }
        // The count is taken, yet the message is still reported as not handled.
        return false;
    }
    return false;
}

bool CastleRecruitForm::onKey(KeyCode key, bool down) {
    if (!down || !isGuiKey(GuiKey::Esc, key))
        return Form::onKey(key, down);
    // Esc calls leave itself, because pressExit would send the message straight to the hall and
    // skip commit.
    CountedRef<Widget> exit = findChild("Exit");
    GuiMessage message("Button");
    message.sender = exit;
    leave(message);
    return true;
}
