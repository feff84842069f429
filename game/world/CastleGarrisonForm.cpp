// The garrison forms' common part: captions, item buttons and the buttons that leave or switch.
#include "game/world/CastleGarrisonForm.h"

namespace {

constexpr DWORD kCastleNameColor = 0xFFFFFFFF;

// The slot an item button stands for: the character after "Item"; -1 when there is none.
int itemSlot(const NarrowString& name) {
    return name.size() > 4 ? name[4] - '0' : -1;
}

} // namespace

void CastleGarrisonForm::loadForm() {
    load("CastleRemove");
}

void CastleGarrisonForm::onLoaded() {
    setCaption(*this, "Exit", "Click to return into game", "CC");
    if (CountedRef<Widget> name = findChild("Castle")) {
        if (m_castle)
            name->setText(m_castle->nameText());
        name->setJustify("CC");
        name->setColor(kColorNorm, kCastleNameColor);
    }
    setCaption(*this, "Switch", switchCaption(), "CC");
    setCaption(*this, "Prompt", promptCaption());
    refresh();
}

bool CastleGarrisonForm::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return CastleSubForm::handleMessage(message);
    // Leaving or switching takes this form off the hall while its handler runs.
    CountedRef<Widget> self(this);
    const NarrowString sender = message.senderName();
    if (sender == "Exit") {
        passToHall(*this, message);
        return true;
    }
    if (sender == "Switch") {
        sendSubForm(*this, "ChangeSubForm", otherForm());
        return true;
    }
    if (sender.starts_with("Item")) {
        pressItem(itemSlot(sender));
        return true;
    }
    return false;
}

void CastleGarrisonForm::setItem(int slot, const WideString& text, bool enabled) {
    CountedRef<Widget> item = findChild(formatString("Item%d", slot));
    if (!item)
        return;
    item->setText(text);
    item->enable(enabled);
    requestRedraw();
}
