// The king's recruit form: five rows of royal soldiers, how many of each to hire within the hero's
// rank, leadership, gold and army slots; the hire is made when the form is left.
#pragma once

#include <array>

#include "engine/gui/Form.h"
#include "game/world/DefUnit.h"

class CastleRecruitForm : public Form {
public:
    static constexpr int kRows = 5;

    struct Row {
        const DefUnit* unit = nullptr;
        // The hero's rank allows the unit.
        bool available = true;
        // The hero's army holds units of this kind, so the recruits need no slot of their own.
        bool owned = false;
        // How many more the hero can lead.
        int limit = 0;
        // The chosen count plus what the gold left buys.
        int affordable = 0;
        int count = 0;
    };

    // The rows from the hero's rank, army and leadership, then update.
    void onLoaded() override;
    // "Exit" hires and leaves; "NumChanged" from "Count<k>" takes row k's count.
    bool handleMessage(GuiMessage& message) override;
    // Esc going down hires and leaves, as "Exit" does.
    bool onKey(KeyCode key, bool down) override;

    // The gold left and the free slots after the chosen counts: "GP", the gold preview and each
    // available row's largest count.
    void update();
    // The chosen counts join the hero's army and he pays for them; the counts go back to 0.
    void commit();
    // The row's name, count and price, enabled or not (k from 1 to 5).
    void enableRow(int k, bool on);

    const Row& row(int k) const { return m_rows[size_t(k - 1)]; }
    int goldLeft() const { return m_goldLeft; }

private:
    void fillRow(int k);
    void leave(GuiMessage& message);

    std::array<Row, kRows> m_rows{};
    int m_goldLeft = 0;
};

// The king's soldiers in the rows of his recruit form, each from a rank of the hero (0 the first).
struct RoyalUnit {
    const char* id;
    int minimumRank;
};
extern const RoyalUnit kRoyalUnits[CastleRecruitForm::kRows];
