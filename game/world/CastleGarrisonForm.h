// What the two garrison forms of a player's castle share: the form "CastleRemove" with one button per
// army slot, the castle's name, the switch to the other form and the way back into the game.
#pragma once

#include "game/world/CastleObj.h"
#include "game/world/CastleSubForm.h"

class CastleGarrisonForm : public CastleSubForm {
public:
    explicit CastleGarrisonForm(CountedRef<CastleObj> castle) : m_castle(std::move(castle)) {}

    const CountedRef<CastleObj>& castle() const { return m_castle; }

    // Loads the form "CastleRemove", which both garrison forms use.
    void loadForm();
    // The captions, then refresh.
    void onLoaded() override;
    // "Exit" goes to the hall, "Switch" puts the other garrison form in this one's place, an "Item<i>"
    // moves the squad of slot i; any other button is not handled.
    bool handleMessage(GuiMessage& message) override;
    // The five item buttons as the squads stand now; nothing without a castle.
    virtual void refresh() = 0;

protected:
    // The captions of "Switch" and "Prompt".
    virtual const char* switchCaption() const = 0;
    virtual const char* promptCaption() const = 0;
    // The other garrison form for the same castle, its form loaded.
    virtual CountedRef<Form> otherForm() const = 0;
    // The press of the item button of slot i (outside 0..4 for a name with no digit).
    virtual void pressItem(int slot) = 0;

    // The item button of the slot: its text, and whether it can be pressed.
    void setItem(int slot, const WideString& text, bool enabled);

private:
    CountedRef<CastleObj> m_castle;
};
