// The castle hall: the root form of the castle screens, a warrior of the king's army standing in it,
// and a stack of sub-forms of which the top one is shown.
#pragma once

#include <vector>

#include "game/world/GameForm.h"

class CastleMainForm : public GameForm {
public:
    // One of the first five units of the table stands in "Warrior".
    void onLoaded() override;
    // "Button" from a sub-form's "Exit" pops it; "NewSubForm" pushes the sender, "ChangeSubForm"
    // puts the sender in place of the top one.
    bool handleMessage(GuiMessage& message) override;

    // The sub-form on top, shown in place of the one below it (which stays on the stack).
    void pushSubForm(const CountedRef<Form>& subForm);
    // The one below shows again; with none left the castle return screen becomes active, which lets
    // go of this whole form.
    void popSubForm();
    // The top sub-form gives way to `subForm`.
    void changeSubForm(const CountedRef<Form>& subForm);

    const std::vector<CountedRef<Form>>& subForms() const { return m_subForms; }

private:
    std::vector<CountedRef<Form>> m_subForms;
};
