// The recruit form "Warriors" of a dwelling: how many of its unit to hire within its stock, the
// hero's leadership, gold and army slots; the hire is made when the form is left.
#pragma once

#include "game/world/GameForm.h"
#include "game/world/RecruitDwelling.h"

class WarriorsForm : public GameForm {
public:
    explicit WarriorsForm(CountedRef<RecruitDwelling> dwelling) : m_dwelling(std::move(dwelling)) {}

    // The pictures, the largest count the "Count" field allows, the warning of a full army, the texts.
    void onLoaded() override;
    // "Button" from "Header" leaves the form; "NumChanged" from the count field takes its value.
    bool handleMessage(GuiMessage& message) override;
    // Hires the chosen count, then goes back to the screen the recruit screen came from.
    bool onCancel() override;

    // The chosen count and what it leaves: stock, leadership limit and gold.
    void setCount(int n);
    // The texts of the value lines and the gold preview of "GoldInfo".
    void refresh();

    int count() const { return m_count; }
    int remaining() const { return m_remaining; }
    int limit() const { return m_limit; }
    int goldAfter() const { return m_goldAfter; }
    // The most the player may choose: stock, leadership and gold allow it, and the army has room.
    int largestCount() const;

private:
    void setLine(const char* child, const WideString& text, const char* justify, DWORD color);
    void hire();

    CountedRef<RecruitDwelling> m_dwelling;
    int m_count = 0;
    int m_remaining = 0;
    int m_limit = 0;
    int m_goldAfter = 0;
};
