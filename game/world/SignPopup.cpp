// The popup of a sign.
#include "game/world/SignPopup.h"

SignPopup::SignPopup(NarrowString textKey) : m_textKey(std::move(textKey)) {
    setName("CurSign");
}

void SignPopup::onLoaded() {
    if (CountedRef<Widget> text = findChild("Text")) {
        text->setTextKey(m_textKey);
        text->setJustify("LC");
    }
    if (CountedRef<Widget> header = findChild("Header")) {
        header->setTextKey("A sign reads:");
        header->setJustify("LT");
    }
    // The form file names the button; its word comes from the language file like every other.
    if (CountedRef<Widget> cancel = findChild("Cancel")) {
        cancel->setTextKey("Cancel");
        cancel->setJustify("CC");
    }
}

bool SignPopup::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Cancel") {
        CountedRef<Widget> self(this);
        removeFromParent();
        return true;
    }
    return false;
}
