// The screens between the steps of play, loaded by their own form classes: the game menu, the
// continent choice, the load list, the end screens, the options and the language screen; their
// children and kinds, word buttons for the captions code sets and icons for the rest, captions that
// fit their widgets; and every language the language screen would list.
#include <set>

#include "engine/core/Dispatcher.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/ImageButton.h"
#include "game/shell/GameEnd.h"
#include "game/shell/GameMenu.h"
#include "game/shell/LanguageSelect.h"
#include "game/shell/LoadGame.h"
#include "game/shell/Options.h"
#include "game/shell/SelectContinent.h"
#include "game/shell/TextAutoScroll.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormClassCheck.h"

namespace {

bool isIconButton(Widget& widget) {
    auto* button = dynamic_cast<ImageButton*>(&widget);
    return button && button->picture(kStateNorm) && button->picture(kStateGray);
}

const ChildKind kWordButton = {"a word button (ButtonText): the game writes its caption", isA<ButtonText>};
const ChildKind kIconButton = {"an icon button (ButtonImg) with a Norm and a Gray picture", isIconButton};
const ChildKind kAutoScroll = {"a TextAutoScroll", isA<TextAutoScroll>};

// The continents of the main configuration: the child nodes of "Maps".
std::vector<NarrowString> continentIds() {
    std::vector<NarrowString> ids;
    CountedRef<Dispatcher> maps = Dispatcher::findNode(rootDispatcher(), "Maps");
    if (!maps)
        return ids;
    for (NarrowString name = maps->firstChildName(); !name.empty(); name = maps->nextChildName(name)) {
        CountedRef<ConfigObject> child = maps->findChild(name);
        if (child && child->asDispatcher())
            ids.push_back(name);
    }
    return ids;
}

// How wide a one-line text is drawn in the widget: word buttons always in the default font, check
// boxes and radio buttons after their state picture and a gap of five pixels.
int drawnWidth(Widget& widget, const WideString& text) {
    CountedRef<Font> font = dynamic_cast<ButtonText*>(&widget) ? defaultFont() : widget.font();
    int width = font ? font->measure(text).w : 0;
    CountedRef<RleSprite> picture;
    // A missing state picture is the standard pictures' check to report.
    if (auto* radio = dynamic_cast<RadioButton*>(&widget))
        captureFatal([&] { picture = getImage(radio->stateImageName()); });
    if (picture)
        width += picture->getSize().w + 5;
    return width;
}

void checkFits(CheckContext& context, Widget& widget, const WideString& text, const NarrowString& file) {
    if (text.empty() || dynamic_cast<TextView*>(&widget) || dynamic_cast<TextAutoScroll*>(&widget))
        return; // wrapped texts fit by their lines
    int width = drawnWidth(widget, text);
    if (width > widget.bounds().w)
        context.report.add(file, 0,
                           formatString("\"%s\" is %d pixels wide, too narrow for \"%s\" (%d pixels)",
                                        widget.name().c_str(), widget.bounds().w, toNarrow(text).c_str(),
                                        width));
}

void checkCaptionsFit(CheckContext& context, Form& form, const NarrowString& file) {
    for (const CountedRef<Widget>& child : form.children())
        checkFits(context, *child, child->text(), file);
}

// The continent choice names a known continent on its button: every continent's name must fit.
void checkContinentButtons(CheckContext& context, Form& form, const NarrowString& file) {
    checkCaptionsFit(context, form, file);
    const std::vector<NarrowString> ids = continentIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (CountedRef<Widget> item = form.findChild(formatString("Item%zu", i)))
            checkFits(context, *item, translate(ids[i]), file);
}

// The language screen as its class loads it, but unfilled: it would show the flag of the language in
// use, which the check reads without loading it. The texts it would show are measured instead.
class UnfilledLangSelForm : public LangSelForm {
public:
    void onLoaded() override {}
};

void checkLanguageTexts(CheckContext& context, Form& form, const NarrowString& file) {
    if (CountedRef<Widget> title = form.findChild("Title"))
        checkFits(context, *title, translate("Select Language"), file);
    const std::vector<NarrowString> languages = installedLanguages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (CountedRef<Widget> button = form.findChild(formatString("Lang%zu", i)))
            checkFits(context, *button, toWide(languages[i]), file);
}

template <typename FormClass> std::function<CountedRef<Form>()> maker() {
    return [] { return CountedRef<Form>(makeRef<FormClass>().get()); };
}

std::vector<ShellForm> playScreenForms() {
    static std::vector<NarrowString> items;
    items.clear();
    for (size_t i = 0; i < continentIds().size(); ++i)
        items.push_back(formatString("Item%zu", i));
    std::vector<ExpectedChild> choice = {{"Header", kLabel}, {"Cancel", kWordButton}};
    for (const NarrowString& item : items)
        choice.push_back({item.c_str(), kWordButton, false});
    const ExpectedChild endScreen[] = {{"Text", kAutoScroll}, {"Exit", kWordButton}};
    return {
        {"Menu",
         maker<GameMenuForm>(),
         {{"Title", kLabel},
          {"NewContinent", kWordButton},
          {"WeekEnd", kWordButton},
          {"PuzzleMap", kWordButton},
          {"Search", kWordButton},
          {"Language", kWordButton},
          {"Save", kWordButton},
          {"Load", kWordButton},
          {"Quit", kWordButton},
          {"Cancel", kWordButton}},
         true,
         checkCaptionsFit},
        {"SelectContinent", maker<SelectContinentPopup>(), choice, true, checkContinentButtons},
        {"LoadGame",
         maker<LoadGameForm>(),
         {{"Title", kLabel},
          {"GamesList", kLabel, false},
          {"Status", kTextView, false},
          {"Hero", kImage, false},
          {"Start Game", kIconButton, false},
          {"PgUp", kIconButton, false},
          {"PgDown", kIconButton, false},
          {"Erase", kIconButton, false},
          {"Cancel", kIconButton, false}},
         false,
         checkCaptionsFit},
        {"Winner", maker<WinnerForm>(), {endScreen[0], endScreen[1]}, false, checkCaptionsFit},
        {"Fail", maker<FailForm>(), {endScreen[0], endScreen[1]}, false, checkCaptionsFit},
        {"Settings",
         maker<SettingsForm>(),
         {{"Title", kLabel},
          {"FlipScreen", kCheckBox},
          {"Animation", kCheckBox},
          {"OK", kIconButton, false},
          {"Cancel", kIconButton, false}},
         false,
         checkCaptionsFit},
        {"LangSel",
         maker<UnfilledLangSelForm>(),
         {{"Title", kLabel, false},
          {"Lang0", kRadio, false},
          {"Lang1", kRadio, false},
          {"Lang2", kRadio, false},
          {"Lang3", kRadio, false},
          {"Current", kImage, false},
          {"OK", kIconButton, false}},
         false,
         checkLanguageTexts},
    };
}

// The keys of a language file the game can read, or nothing.
std::optional<std::set<NarrowString>> keysOf(CheckContext& context, const NarrowString& language) {
    const NarrowString file = language + ".lng.txt";
    selectLanguage(language);
    std::optional<ReadBuffer> buffer = context.readResource(file, file);
    if (!buffer)
        return std::nullopt;
    if (!hasUnicodeSignature(*buffer)) {
        context.report.add(file, 0,
                           "no UTF-16 byte-order signature: the game stops with \"Expected Unicode text\"");
        return std::nullopt;
    }
    // The game's reader builds the file's character map, which the glyph check then applies.
    ReadBuffer copy = *buffer;
    if (auto fatal = captureFatal([&] { readLanguageText(copy, file); })) {
        context.report.add(file, 0, "the game's reading stops: " + *fatal);
        return std::nullopt;
    }
    std::optional<std::set<NarrowString>> current = context.languageKeys;
    checkLanguageLines(context, file, *buffer);
    std::optional<std::set<NarrowString>> keys = context.languageKeys;
    context.languageKeys = current;
    return keys;
}

// Every language the language screen lists: its flag, and for those not in use its file as the
// language check reads the current one, with no key that English lacks (no text asks for it).
void checkListedLanguages(CheckContext& context) {
    const NarrowString current = getSetting("CurLanguage", "English");
    std::optional<std::set<NarrowString>> english =
        current == "English" ? context.languageKeys : keysOf(context, "English");
    for (const NarrowString& language : installedLanguages()) {
        const NarrowString flag = "Forms\\LangSel\\" + language;
        context.pictures.check(flag, flag, 0);
        if (language == "English")
            continue;
        std::optional<std::set<NarrowString>> keys =
            language == current ? context.languageKeys : keysOf(context, language);
        if (!keys || !english)
            continue;
        NarrowString lacking;
        for (const NarrowString& key : *keys)
            if (!english->count(key))
                lacking += (lacking.empty() ? "\"" : ", \"") + key + "\"";
        if (!lacking.empty())
            context.report.add(language + ".lng.txt", 0,
                               "keys that English.lng.txt lacks (no text of the game asks for them): " +
                                   lacking);
    }
    // The language in use again, for the checks after this one.
    selectLanguage(current);
    if (std::optional<ReadBuffer> buffer = context.readResource(current + ".lng.txt", current + ".lng.txt"))
        captureFatal([&] { readLanguageText(*buffer, current + ".lng.txt"); });
}

} // namespace

void checkPlayScreens(CheckContext& context) {
    withGameConfiguration(context, [&] { checkFormClasses(context, playScreenForms()); });
    checkListedLanguages(context);
}
