// The credits pop-up and its two texts.
#include "game/shell/Credits.h"

#include "engine/graphics/FontRegistry.h"
#include "game/shell/FormCaptions.h"
#include "game/world/GameForm.h"

namespace {

// Set by each showCredits; the pop-ups built after it follow it.
bool s_autoClose = false;

// The texts are the game's own and are not translated.
const char16_t kDesignCredits[] = u"Orvane\n"
                                  u"Game design, maps and pictures\n"
                                  u"by the Orvane team, 2025";
const char16_t kProgramCredits[] = u"Programming of this edition\n"
                                   u"by the Orvane team\n"
                                   u"Version 1.0, 14 June 2025";

void setCreditText(Container& form, const char* name, const char16_t* text) {
    CountedRef<Widget> widget = form.findChild(name);
    if (!widget)
        return;
    widget->setFont(fontByName("Small"));
    widget->setText(text);
    widget->setJustify("LT");
}

} // namespace

bool CreditsForm::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Cancel") {
        // Closing drops the parent's reference, which may be the last one.
        CountedRef<Widget> self(this);
        removeFromParent();
        return true;
    }
    return Widget::handleMessage(message);
}

void CreditsForm::tick() {
    if (!s_autoClose)
        return;
    if (m_countdown-- <= 1) {
        CountedRef<Widget> self(this);
        removeFromParent();
    }
}

void CreditsForm::onLoaded() {
    setCreditText(*this, "OV", kDesignCredits);
    setCreditText(*this, "Prog", kProgramCredits);
    captionWithNames(*this, {"Cancel"}, "CC");
}

void showCredits(bool autoClose) {
    s_autoClose = autoClose;
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<CreditsForm> credits = makeRef<CreditsForm>();
    openPopup(credits, *form);
    credits->load("Cred");
}
