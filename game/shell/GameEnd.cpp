// The winner and fail screens and their forms.
#include "game/shell/GameEnd.h"

#include "engine/core/LanguageTable.h"
#include "engine/gui/GuiManager.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/TextAutoScroll.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

CountedRef<Widget> WinnerScreen::createForm() {
    CountedRef<WinnerForm> form = makeRef<WinnerForm>();
    form->load("Winner");
    return form.get();
}

CountedRef<Widget> FailScreen::createForm() {
    CountedRef<FailForm> form = makeRef<FailForm>();
    form->load("Fail");
    return form.get();
}

WinnerScreen& winnerScreen() {
    // Built on first use and shared by every later call, so switchScreen gets a pointer that stays
    // valid.
    static WinnerScreen s_screen;
    return s_screen;
}

FailScreen& failScreen() {
    static FailScreen s_screen;
    return s_screen;
}

void showWinnerScreen() {
    switchScreen(&winnerScreen());
}

void showFailScreen() {
    switchScreen(&failScreen());
}

// The world's code calls these screens through function pointers and so does not depend on the
// shell. Until this has run, the seams do not lead here.
void registerGameEndScreens() {
    worldSeams().showWinnerScreen = showWinnerScreen;
    worldSeams().showFailScreen = showFailScreen;
}

WideString winnerText() {
    WideString text = translate("Congratulations, <NAME>. Final Score: <N>");
    replacePlaceholder(text, u"<N>", wideDecimal(MainHero::instance().finalScore()));
    replacePlaceholder(text, u"<NAME>", MainHero::instance().fullName());
    return text;
}

WideString failText() {
    WideString text = translate("<NAME>, you have failed!");
    replacePlaceholder(text, u"<NAME>", MainHero::instance().fullName());
    return text;
}

// "Exit" is caught before the base form sees it and takes the same path as a cancel.
bool WinnerForm::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Exit")
        return onCancel();
    return GameForm::handleMessage(message);
}

void WinnerForm::tick() {
    // Keeps the form alive through the child ticks, which could release it.
    CountedRef<Widget> self(this);
    // Looked for on every tick and removed before the children are ticked, so a warning that
    // appears later goes at the next tick.
    if (CountedRef<Widget> warning = findChild("OutOfControl_Warning"))
        removeChild(warning.get());
    // Calls the container's tick directly, so any tick of GameForm itself is bypassed.
    Container::tick();
}

// Shared by both end forms, which differ only in the text they pass; a missing "Text" child is
// skipped.
void WinnerForm::fill(const WideString& text) {
    captionChild(*this, "Exit", "Click here to exit", "CC");
    if (CountedRef<Widget> view = findChild("Text")) {
        view->setText(text);
        view->setJustify("LT");
    }
}

void WinnerForm::onLoaded() {
    fill(winnerText());
}

void FailForm::onLoaded() {
    fill(failText());
}

// Must be tested before the base class is asked, so that the form's "TextAutoScroll" entry becomes
// the scrolling widget.
CountedRef<Widget> WinnerForm::createWidget(const NarrowString& type) {
    if (type == "TextAutoScroll")
        return makeRef<TextAutoScroll>().get();
    return GameForm::createWidget(type);
}

// FailForm inherits this, so leaving either screen ends the program. It reports the cancel as
// handled even when there is no application to quit.
bool WinnerForm::onCancel() {
    if (GuiManager* application = guiManager())
        application->quit();
    return true;
}
