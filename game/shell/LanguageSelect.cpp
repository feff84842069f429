// The language screen and its form.
#include "game/shell/LanguageSelect.h"

#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/ReturnScreen.h"
#include "game/shell/SelectContinent.h"

namespace {

// Offers the languages that have text as radio buttons and switches the game at once to the one
// chosen. installedLanguages gives the order of the buttons, and each button's text is the
// language's name, which is read back to find the file to load. The form is filled again after
// each change, and leaving goes back to the screen kept in s_return.
constexpr int kLanguageButtons = 4;
const NarrowString kEnglish = "English";

ReturnScreen s_return;

NarrowString languageButton(int i) {
    return "Lang" + std::to_string(i);
}

} // namespace

std::vector<NarrowString> installedLanguages() {
    std::vector<NarrowString> names{kEnglish};
    for (int i = 0; i < languageCount(); ++i)
        // English is first already, whether or not the settings have a section for it.
        if (languageName(i) != kEnglish && languageHasText(i))
            names.push_back(languageName(i));
    return names;
}

CountedRef<Widget> LangSelScreen::createForm() {
    CountedRef<LangSelForm> form = makeRef<LangSelForm>();
    form->load("LangSel");
    return form.get();
}

LangSelScreen& langSelScreen() {
    static LangSelScreen s_screen;
    return s_screen;
}

void showLanguageScreen() {
    s_return.open(langSelScreen());
}

void LangSelForm::onLoaded() {
    // Hidden first, because this runs again after a change and only buttons with a language are
    // shown below.
    for (int i = 0; i < kLanguageButtons; ++i)
        if (CountedRef<Widget> button = findChild(languageButton(i)))
            button->show(false);
    captionChild(*this, "Title", "Select Language", "CC");
    const std::vector<NarrowString> names = installedLanguages();
    const NarrowString current = currentLanguageName();
    for (size_t i = 0; i < names.size(); ++i) {
        CountedRef<Widget> button = findChild(languageButton(int(i)));
        // A language for which the form has no button is left out.
        if (!button)
            continue;
        button->show(true);
        // The name is left untranslated, since handleMessage builds the file name from this text.
        button->setText(toWide(names[i]));
        GuiMessage check("SetCheck");
        check.intArg = names[i] == current ? 1 : 0;
        sendToChild(button->name(), check);
    }
    GuiMessage flag("SetImage");
    flag.textArg = "Forms\\LangSel\\" + current;
    sendToChild("Current", flag);
}

bool LangSelForm::handleMessage(GuiMessage& message) {
    CountedRef<Widget> self(this);
    const NarrowString sender = message.senderName();
    if (message.name == "Button" && sender == "OK")
        return onCancel();
    if (message.name == "RadioCheck" && numberedChild(sender, "Lang") >= 0) {
        // The button "English" loads "English.lng.txt". Language and fonts come before the refill,
        // so that the captions and the check mark follow the new choice.
        loadLanguage(toNarrow(message.sender->text()) + ".lng.txt");
        loadFonts();
        onLoaded();
        requestRedraw();
        return true;
    }
    return GameForm::handleMessage(message);
}

bool LangSelForm::onCancel() {
    s_return.back();
    return true;
}
