// The audience with the king.
#include "game/world/KingAudienceForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

// Runs the audience as two presses of one button, counted by m_stage. The button and Esc both go
// to advance, which first shows the text from kingsWords and then returns to the hall. Choosing
// that text may also raise the hero's level.
void KingAudienceForm::onLoaded() {
    m_stage = 0;
    setCaption(*this, "Exit", "Continue", "CT");
    setCaption(*this, "Text", "King Ardamir proclaims", "LC");
}

bool KingAudienceForm::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Exit") {
        advance(message);
        return true;
    }
    return CastleSubForm::handleMessage(message);
}

bool KingAudienceForm::onKey(KeyCode key, bool down) {
    if (!down || !isGuiKey(GuiKey::Esc, key))
        return CastleSubForm::onKey(key, down);
    // Esc has no button message of its own, so one is built with "Exit" as sender for advance to
    // hand on to passToHall.
    GuiMessage message("Button");
    message.sender = findChild("Exit");
    advance(message);
    return true;
}

void KingAudienceForm::advance(GuiMessage& message) {
    // The second press pops this form off the hall, which may drop the last reference to it.
    CountedRef<Widget> self(this);
    if (m_stage == 1) {
        passToHall(*this, message);
        return;
    }
    // Raised before the words are built: kingsWords can promote, and a further press must not
    // reach it again.
    ++m_stage;
    setCaption(*this, "Exit", "Return");
    if (CountedRef<Widget> text = findChild("Text"))
        text->setText(kingsWords());
}

WideString KingAudienceForm::kingsWords() {
    MainHero& hero = MainHero::instance();
    const int needed = hero.villainsNeeded();
    if (needed > 0) {
        WideString greeting =
            hero.isFemale() ? translate("My dear <NAME>,", "F") : translate("My dear <NAME>,");
        replacePlaceholder(greeting, u"<NAME>", hero.name());
        WideString task = translate("you must capture <N> villains", formatString("%d", needed));
        replacePlaceholderInt(task, u"<N>", needed);
        return greeting + u"\n" + task;
    }
    // Here needed is zero or less. At -2 the hero rises one level and 2 is passed on as the
    // surplus.
    if (hero.level() < hero.maxLevel()) {
        // Villains captured beyond the requirement count toward the next rank.
        hero.setLevel(hero.level() + 1, -needed);
        // Built after setLevel, so the title is read from the hero once promoted.
        WideString words = translate("Congratulations, <NAME>, I now promote you to <TITLE>");
        replacePlaceholder(words, u"<NAME>", hero.name());
        replacePlaceholder(words, u"<TITLE>", hero.titleText());
        return words;
    }
    return translate("Hurry and recover my Scepter of Vessarin");
}
