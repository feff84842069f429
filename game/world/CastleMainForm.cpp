// The castle hall and its stack of sub-forms.
#include "game/world/CastleMainForm.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/gui/GuiManager.h"
#include "game/world/CastleScreen.h"
#include "game/world/UnitTables.h"

namespace {

// The king's soldiers lead the unit table.
constexpr int kHallWarriors = 5;

CountedRef<Form> senderForm(const GuiMessage& message) {
    return CountedRef<Form>(dynamic_cast<Form*>(message.sender.get()));
}

} // namespace

void CastleMainForm::onLoaded() {
    const int choices = std::min(kHallWarriors, unitDefCount());
    if (choices <= 0)
        return;
    GuiMessage warrior("SetAnimationID");
    warrior.textArg = unitDefAt(randomInt(choices))->animationName();
    sendToChild("Warrior", warrior);
}

bool CastleMainForm::handleMessage(GuiMessage& message) {
    // Popping the last sub-form switches the screen, which lets go of this form.
    CountedRef<Widget> self(this);
    if (GameForm::handleMessage(message))
        return true;
    if (message.name == "Button") {
        // Only a sub-form's own "Exit" leaves it; an esc of a sub-form without one changes nothing.
        if (message.senderName() != "Exit")
            return false;
        popSubForm();
        return true;
    }
    if (message.name == "NewSubForm") {
        pushSubForm(senderForm(message));
        return true;
    }
    if (message.name == "ChangeSubForm") {
        changeSubForm(senderForm(message));
        return true;
    }
    return false;
}

void CastleMainForm::pushSubForm(const CountedRef<Form>& subForm) {
    if (!subForm)
        return;
    if (!m_subForms.empty())
        removeChild(m_subForms.back().get());
    m_subForms.push_back(subForm);
    addChildOnTop(subForm);
    requestRedraw();
}

void CastleMainForm::popSubForm() {
    if (!m_subForms.empty()) {
        // The sub-form may be the one whose handler runs now.
        CountedRef<Form> top = m_subForms.back();
        removeChild(top.get());
        m_subForms.pop_back();
    }
    if (!m_subForms.empty()) {
        addChildOnTop(m_subForms.back());
        requestRedraw();
        return;
    }
    switchScreen(castleReturnScreen());
}

void CastleMainForm::changeSubForm(const CountedRef<Form>& subForm) {
    if (!subForm)
        return;
    if (!m_subForms.empty()) {
        CountedRef<Form> top = m_subForms.back();
        removeChild(top.get());
        m_subForms.pop_back();
    }
    pushSubForm(subForm);
}
