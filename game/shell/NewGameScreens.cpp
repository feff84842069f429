// The hero selection and the new-game screen.
#include "game/shell/NewGameScreens.h"

#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"
#include "engine/gui/VirtualKeyboard.h"
#include "game/randommap/RandomMaps.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/EnterNameDialog.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/HeroInfoForm.h"
#include "game/shell/StartMenu.h"
#include "game/world/GameMaps.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/ParamSource.h"

namespace {

// Takes the player from choosing a class to a running new game. The two forms share their state
// through MainHero: the selection form stores class and sex there, and the new-game form reads
// them and adds name and difficulty. The new-game form's widgets are brought up to date from
// MainHero by refresh(), so a change is stored first and shown second. The random-maps choice
// lives in the form alone until the start, when the maps are settled before the game is created
// and the adventure screen opened.
constexpr const char* kHeroClasses[] = {"Knight", "Paladin", "Sorceress", "Barbarian"};
// The levels are numbered from 0 to 3; the number names both the node under "HardLevels" and the
// end of the widget names.
constexpr int kDifficultyLevels = 4;
constexpr int kDefaultDifficulty = 1;
constexpr const char* kKeyboardName = "VirtualKeyboard";

// The difficulty a radio button names by its last character; 1 for anything else.
int difficultyOfRadio(const NarrowString& name) {
    // The empty name is handled apart because back() needs at least one character. "Difficulty2"
    // gives 2.
    char last = name.empty() ? '\0' : name.back();
    return last >= '0' && last <= '4' ? last - '0' : kDefaultDifficulty;
}

// The text a level shows in a column: "Days" as its number, the others as their string.
NarrowString levelValue(const Dispatcher& level, const char* key) {
    NarrowString text;
    // The key is turned into a string so that its characters are compared, not two pointers. A
    // level without "Days" gives an empty text.
    if (NarrowString(key) == "Days") {
        int days = 0;
        if (readOptionalInt(&level, "Days", days))
            text = std::to_string(days);
        return text;
    }
    if (ConfigValue* value = Dispatcher::findValue(&level, key))
        value->getString(text);
    return text;
}

// Four fresh continents in the folder "OVMRG" beside the program, merged over the shipped maps; a
// generator that fails leaves the game on the shipped ones.
void mergeRandomMaps() {
    WideString folder = appFolder() + u"OVMRG";
    createDirectory(folder);
    if (!generateRandomMaps(folder))
        return;
    // The folder becomes a resource source only after the generator has succeeded, and before
    // "map.ini" is looked up through the resources.
    addResourceSource("", "OVMRG", SourceKind::Folder);
    if (!resourceExists("map.ini"))
        return;
    ReadBuffer text = readWholeStream(openResource("map.ini"));
    mergeGameMaps(NarrowString(text.bytes.begin(), text.bytes.end()));
}

} // namespace

// The comparison is exact, so "knight" is no class. Reading a save also depends on this: a class
// name from the file becomes part of a portrait path only when it matches here.
bool isHeroClass(const NarrowString& name) {
    for (const char* heroClass : kHeroClasses)
        if (name == heroClass)
            return true;
    return false;
}

CountedRef<Widget> HeroSelectionScreen::createForm() {
    CountedRef<SelectHeroForm> form = makeRef<SelectHeroForm>();
    form->load("SelectHero");
    return form.get();
}

HeroSelectionScreen& heroSelectionScreen() {
    static HeroSelectionScreen s_screen;
    return s_screen;
}

CountedRef<Widget> HeroParamsScreen::createForm() {
    CountedRef<HeroParamsForm> form = makeRef<HeroParamsForm>();
    form->load("HeroParams");
    return form.get();
}

HeroParamsScreen& heroParamsScreen() {
    static HeroParamsScreen s_screen;
    return s_screen;
}

bool SelectHeroForm::handleMessage(GuiMessage& message) {
    // The base form sees the message first; what follows handles only what it leaves.
    if (GameForm::handleMessage(message))
        return true;
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Exit")
        return onCancel();
    // The button's name is itself the class name, so the class buttons in the form must be named
    // exactly as in kHeroClasses.
    if (!isHeroClass(sender))
        return false;
    MainHero& hero = MainHero::instance();
    // The class has to be stored before the switch, because the next form takes its portrait and
    // title from it.
    hero.setClassName(sender);
    // Set for each class, so a Knight chosen after a Sorceress does not stay female.
    hero.setFemale(sender == "Sorceress");
    switchScreen(&heroParamsScreen());
    return true;
}

void SelectHeroForm::onLoaded() {
    if (CountedRef<Widget> status = findChild("Status")) {
        status->setTextKey("Select your Hero");
        status->setJustify("CC");
    }
    captionWithNames(*this, {"Knight", "Paladin", "Sorceress", "Barbarian", "Exit"}, "CB");
}

bool SelectHeroForm::onCancel() {
    switchScreen(&startMenuScreen());
    return true;
}

void HeroParamsForm::onLoaded() {
    MainHero& hero = MainHero::instance();
    GuiMessage portrait("SetImage");
    portrait.textArg = "Img\\Heroes\\" + hero.className();
    sendToChild("Hero", portrait);
    captionWithNames(*this, {"Enter Your Name", "VKbd", "EnterName", "Info", "Start Game", "Cancel"}, "CC");
    if (CountedRef<Widget> randomMaps = findChild("RandMaps")) {
        randomMaps->setTextKey("Random Maps");
    }
    if (CountedRef<Widget> title = findChild("Title")) {
        title->setTextKey(hero.className());
        title->setJustify("CC");
    }
    if (CountedRef<Widget> name = findChild("Hero Name"))
        name->setText(hero.name());
    // Without a pen there is no on-screen keyboard to tap.
    if (CountedRef<Widget> keyboard = findChild("VKbd"); keyboard && isKeyboardMode())
        keyboard->show(false);
    // Each loading of the form puts the difficulty back to the default. It must be set before
    // refresh(), which marks the chosen row from it.
    hero.setDifficulty(kDefaultDifficulty);
    refresh();
}

void HeroParamsForm::refresh() {
    if (CountedRef<Widget> start = findChild("Start Game"))
        start->enable(!MainHero::instance().name().empty());
    CountedRef<Dispatcher> levels = Dispatcher::findNode(rootDispatcher(), "HardLevels");
    // Without the level settings the columns keep what they show; the start button has been
    // updated by then.
    if (!levels)
        return;
    for (const char* key : {"Difficulty", "Days", "Score"})
        refreshColumn(*levels, key);
}

// Fills one column from the level nodes "0" to "3": for the key "Days", level 2 goes to the widget
// "Days2". A row that lacks its node or its widget is skipped and the others are still filled.
void HeroParamsForm::refreshColumn(const Dispatcher& levels, const char* key) {
    if (CountedRef<Widget> header = findChild(key))
        header->setTextKey(key);
    int chosen = MainHero::instance().difficulty();
    for (int j = 0; j < kDifficultyLevels; ++j) {
        CountedRef<Dispatcher> level = Dispatcher::findNode(&levels, std::to_string(j));
        CountedRef<Widget> widget = findChild(key + std::to_string(j));
        if (!level || !widget)
            continue;
        widget->setTextKey(levelValue(*level, key));
        // The difficulty column consists of radio buttons, so each one is told whether it is
        // checked, which also clears the previous choice. The other columns show the chosen row by
        // colour instead.
        if (NarrowString(key) == "Difficulty") {
            GuiMessage check("SetCheck");
            check.intArg = j == chosen;
            sendGuiMessage(this, widget.get(), check);
        } else {
            widget->setColor(kColorNorm, color(j == chosen ? kColorSelect : kColorNorm));
        }
    }
}

bool HeroParamsForm::handleMessage(GuiMessage& message) {
    if (GameForm::handleMessage(message))
        return true;
    NarrowString sender = message.senderName();
    if (message.name == "Button") {
        if (sender == "VKbd")
            toggleKeyboard();
        else if (sender == "EnterName")
            enterNameByDialog();
        else if (sender == "Start Game")
            startGame();
        else if (sender == "Info")
            showHeroInfo();
        else
            return false;
        return true;
    }
    if (message.name == "ItemChanged" && message.sender) {
        // The name is stored before the refresh, which enables or disables "Start Game" by it.
        takeEditedName(*message.sender);
        refresh();
        return true;
    }
    if (message.name != "RadioCheck")
        return false;
    if (sender == "RandMaps") {
        // A disabled check box still reports taps; its choice stays as it is.
        if (!message.sender->isEnabled())
            return true;
        // The form holds the choice, and the check box is then told to show it.
        m_randomMaps = !m_randomMaps;
        GuiMessage check("SetCheck");
        check.intArg = m_randomMaps;
        sendGuiMessage(this, message.sender.get(), check);
        return true;
    }
    // A "RadioCheck" from any sender but "RandMaps" is taken as a difficulty.
    MainHero::instance().setDifficulty(difficultyOfRadio(sender));
    refresh();
    return true;
}

bool HeroParamsForm::onCancel() {
    switchScreen(&heroSelectionScreen());
    return true;
}

void HeroParamsForm::toggleKeyboard() {
    // Whether the keyboard is open is told by the presence of a child with this name, so there is
    // no flag to keep in step. The new keyboard must be given that name below, or the next tap
    // would open a second one.
    if (CountedRef<Widget> open = findChild(kKeyboardName)) {
        removeChild(open.get());
        return;
    }
    CountedRef<VirtualKeyboard> keyboard = makeRef<VirtualKeyboard>();
    addChildOnTop(keyboard);
    keyboard->load(openResource("VKbd\\Std.txt"));
    keyboard->place(kKeyboardTop);
    keyboard->setName(kKeyboardName);
    requestRedraw();
}

void HeroParamsForm::enterNameByDialog() {
    // Keeps the form alive while the dialog runs, since its children are used afterwards.
    CountedRef<Widget> self(this);
    // Cancel keeps the name the player had.
    bool taken = runEnterNameDialog();
    CountedRef<Widget> edit = findChild("Hero Name");
    // The focus goes to the name edit after a cancel too, so this comes before the test of the
    // answer.
    if (edit)
        moveFocus(edit.get());
    if (!taken)
        return;
    if (edit)
        edit->setText(heroNameText());
    // Stored directly, so the hero gets the name even when the form has no edit.
    MainHero::instance().setName(heroNameText());
    refresh();
}

void HeroParamsForm::takeEditedName(Widget& edit) {
    if (edit.text().size() > kHeroNameLength)
        edit.setText(edit.text().substr(0, kHeroNameLength));
    // Read back from the edit after the cut, so the hero's name and the text on the screen agree.
    MainHero::instance().setName(edit.text());
}

void HeroParamsForm::startGame() {
    // The same condition that refresh() uses for the button, checked again where the game is
    // really started.
    if (MainHero::instance().name().empty())
        return;
    CountedRef<Widget> self(this);
    // The shipped maps come back first, so random maps merged for an earlier game do not carry
    // over. The merge works on top of them and has to be done before startNewGame().
    restoreShippedMaps();
    if (m_randomMaps)
        mergeRandomMaps();
    startNewGame();
    switchScreen(adventureScreen());
}
