// The week's report: the budget of the week (gold on hand, income, boat, army pay and the balance)
// and the squads that were paid and those that left unpaid.
#pragma once

#include <vector>

#include "engine/gui/PopupForm.h"

class Army;

// The week's pay, worked out on an army: squads the balance cannot pay leave it.
struct WeekBudget {
    // On hand, payment, boat, army, balance: the report's five lines.
    static constexpr int kLines = 5;
    int values[kLines] = {};
    // The units of the squads that left, in slot order.
    std::vector<NarrowString> left;

    int onHand() const { return values[0]; }
    int balance() const { return values[4]; }
};

// Pays the army in slot order from the gold on hand, the income and the (negative) boat rent; a squad
// whose pay is more than the balance leaves. Sums are kept in 64 bits and held at the ends of int.
WeekBudget payArmy(int gold, int income, int boat, Army& army);

class WeekReportForm : public PopupForm {
public:
    explicit WeekReportForm(WeekBudget budget) : m_budget(std::move(budget)) {}

    const WeekBudget& budget() const { return m_budget; }

    // The budget's texts and the squads' lines.
    void onLoaded() override;
    // "OK" closes the report; an empty army disgraces the hero and ends any search, a search goes
    // on, and the squads out of control are named.
    bool handleMessage(GuiMessage& message) override;

private:
    void setLabel(const NarrowString& name, const WideString& text, const char* justify);
    void fillArmyLines();

    WeekBudget m_budget;
};

// Pays the hero's week and opens its report over the current game form.
void showWeekReport();
