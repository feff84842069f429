// The week's report: paying the army from the week's money, and the popup that shows the sums.
#include "game/world/WeekReportForm.h"

#include <algorithm>
#include <climits>

#include "engine/core/LanguageTable.h"
#include "game/world/Army.h"
#include "game/world/GameForm.h"
#include "game/world/MainHero.h"
#include "game/world/Search.h"
#include "game/world/TextFormat.h"
#include "game/world/TimeSystem.h"

namespace {

// Charges the army its weekly pay, stores what is left as the hero's gold and shows the sums in a
// popup. showWeekReport runs payArmy before the form exists, so the form receives a finished
// WeekBudget, while the squads that stayed are read from the hero's army when the lines are
// filled. OK closes the popup first, then deals with an army left empty and lets the game go on.
// The captions here share their index with WeekBudget::values, so both must keep the same order.
const char* const kLineKeys[WeekBudget::kLines] = {"On Hand", "Payment", "Boat", "Army", "Balance"};
// The report has five lines for squads: those that stay, then those that left.
constexpr int kArmyLines = 5;

int clampToInt(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

// With gold 100, income 50 and boat -30 the balance starts at 120. Squads asking 80, 60 and 40
// then go as follows: 80 is paid and leaves 40, 60 is too much and that squad leaves, 40 is paid
// and leaves 0.
WeekBudget payArmy(int gold, int income, int boat, Army& army) {
    WeekBudget budget;
    std::int64_t balance = std::int64_t(gold) + income + boat;
    std::int64_t paid = 0;
    for (int slot = 0; slot < Army::kSlots;) {
        CountedRef<Squad> squad = army.squad(slot);
        // The first empty slot ends the pay, so the squads must stand without gaps.
        if (!squad)
            break;
        std::int64_t pay = squad->weeklyPay();
        // A pay equal to the balance is still met. Once the balance is negative, even a squad that
        // asks 0 leaves.
        if (pay > balance) {
            // The squads behind move down one slot, so the same slot is charged again.
            budget.left.push_back(squad->unit().id);
            army.removeSquad(slot);
            continue;
        }
        balance -= pay;
        paid += pay;
        ++slot;
    }
    budget.values[0] = gold;
    budget.values[1] = income;
    budget.values[2] = boat;
    // Stored as a negative sum, so the first four values add up to the balance unless clamping cut
    // one.
    budget.values[3] = clampToInt(-paid);
    budget.values[4] = clampToInt(balance);
    return budget;
}

void showWeekReport() {
    CountedRef<GameForm> parent = GameForm::current();
    if (!parent)
        return;
    MainHero& hero = MainHero::instance();
    // The rent is negated because payArmy adds the boat's value to the balance.
    const int boat = hero.hasBoat() ? -hero.boatRent() : 0;
    WeekBudget budget = payArmy(hero.gold(), hero.weeklyIncome(), boat, *hero.army());
    // The balance is read here because the budget is moved into the report on the next line.
    hero.setGold(budget.balance());
    CountedRef<WeekReportForm> report = makeRef<WeekReportForm>(std::move(budget));
    openPopup(report, *parent);
    report->load("WeekReport");
}

void WeekReportForm::setLabel(const NarrowString& name, const WideString& text, const char* justify) {
    if (CountedRef<Widget> label = findChild(name)) {
        label->setText(text);
        label->setJustify(justify);
    }
}

void WeekReportForm::onLoaded() {
    WideString title = translate("Budget for week #<N>");
    replacePlaceholderInt(title, u"<N>", TimeSystem::instance().week());
    setLabel("Budget", title, "CC");
    for (int i = 0; i < WeekBudget::kLines; ++i) {
        setLabel(formatString("SField%d", i), translate(kLineKeys[i]), "LC");
        setLabel(formatString("Field%d", i), formatThousands(m_budget.values[i]), "RC");
    }
    setLabel("Army", translate("Army"), "CC");
    fillArmyLines();
    setLabel("OK", translate("OK"), "CC");
}

// One line counter runs through both loops: three squads that stayed and one that left fill Army0
// to Army3. Squads beyond the fifth line are not shown.
void WeekReportForm::fillArmyLines() {
    int line = 0;
    const CountedRef<Army>& army = MainHero::instance().army();
    for (int slot = 0; slot < Army::kSlots && line < kArmyLines; ++slot) {
        if (CountedRef<Squad> squad = army->squad(slot)) {
            setLabel(formatString("Army%d", line), squad->name(), "LC");
            setLabel(formatString("NArmy%d", line), formatThousands(clampToInt(squad->weeklyPay())), "RC");
            ++line;
        }
    }
    for (size_t i = 0; i < m_budget.left.size() && line < kArmyLines; ++i, ++line) {
        setLabel(formatString("Army%d", line), translate(m_budget.left[i]), "LC");
        setLabel(formatString("NArmy%d", line), translate("Leave"), "RC");
    }
}

bool WeekReportForm::handleMessage(GuiMessage& message) {
    if (message.name != "Button" || message.senderName() != "OK")
        return false;
    // Closing releases the game form's reference, and what follows may open boxes or switch the
    // screen: the report holds itself until its handler is done.
    CountedRef<WeekReportForm> self(this);
    removeFromParent();
    postUpdateTimeInfo();
    MainHero& hero = MainHero::instance();
    if (hero.army()->squadCount() == 0) {
        // The search is switched off before continueSearch is reached below.
        searchState().active = false;
        hero.disgrace();
    }
    continueSearch();
    hero.warnOutOfControl();
    return true;
}
