// The load-game screen, its list panel and the erase box.
#include "game/shell/LoadGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"
#include "engine/gui/RadioButton.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/ReturnScreen.h"
#include "game/world/MainHero.h"
#include "game/world/SaveGame.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

namespace {

// Lists the saved games in pages, lets the player select one, and loads or erases it. The form
// reads the saves into one vector, newest first; m_selected indexes that whole vector, while the
// radio buttons are named by their row on the page, so the two are converted through m_pageSize. A
// tap goes from the button to the panel as "RadioCheck" and on to the form as "UpdateCurSave"; the
// keys change the selection directly. Erasing is asked in a popup, whose "Yes" returns as
// "EraseCurrent". The selection arithmetic divides by m_pageSize, so hasSelection() must hold
// first.
ReturnScreen s_return;

// A list item's height in the font of the widget that holds it: the text and a gap of three pixels.
int itemHeight(const Widget& widget) {
    CountedRef<Font> font = widget.font();
    return font ? font->height() + 3 : 0;
}

// Splits the listing at line breaks and drops empty lines: "a\n\nb" gives "a" and "b". A last name
// without a line break ends at the size of the text.
std::vector<NarrowString> saveNames() {
    std::vector<NarrowString> names;
    NarrowString all = listSaveFiles();
    for (size_t start = 0; start < all.size();) {
        size_t end = std::min(all.find('\n', start), all.size());
        if (end > start)
            names.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void sendTo(Container& form, const char* child, const char* name, const NarrowString& text) {
    GuiMessage message(name);
    message.textArg = text;
    form.sendToChild(child, message);
}

void showChild(Container& form, const char* name, bool on) {
    if (CountedRef<Widget> child = form.findChild(name))
        child->show(on);
}

} // namespace

CountedRef<Widget> LoadGameScreen::createForm() {
    CountedRef<LoadGameForm> form = makeRef<LoadGameForm>();
    form->load("LoadGame");
    return form.get();
}

LoadGameScreen& loadGameScreen() {
    static LoadGameScreen s_screen;
    return s_screen;
}

void showLoadGameScreen() {
    s_return.open(loadGameScreen());
}

WideString saveStatusText(const SaveEntry& entry) {
    WideString text;
    if (!entry.daysLeft.empty()) {
        text = translate("Days Left: <N>");
        replacePlaceholder(text, u"<N>", entry.daysLeft);
    }
    if (!entry.difficulty.empty()) {
        if (!text.empty())
            text += u' ';
        text += translate("Difficulty") + u": " + entry.difficulty;
    }
    // The line break follows only a non-empty first line, so a save with neither value starts with
    // its date.
    if (!text.empty())
        text += u'\n';
    return text + formatDateTime(entry.savedAt) + u"  Language: " + toWide(entry.language);
}

bool GamesListPanel::handleMessage(GuiMessage& message) {
    if (message.name != "RadioCheck" || !message.sender || !hasChild(message.sender.get()))
        return Widget::handleMessage(message);
    // These references keep the panel and the tapped button alive while the messages below run
    // other handlers.
    CountedRef<Widget> self(this);
    CountedRef<Widget> checked = message.sender;
    GuiMessage update("UpdateCurSave");
    update.intArg = std::atoi(checked->name().c_str());
    sendGuiMessage(this, parent(), update);
    // The loop runs over a copy of the child list, so a handler that changes the children cannot
    // disturb it.
    for (const CountedRef<Widget>& item : std::vector<CountedRef<Widget>>(children())) {
        GuiMessage check("SetCheck");
        check.intArg = item == checked ? 1 : 0;
        sendGuiMessage(this, item.get(), check);
    }
    return true;
}

void LoadGameForm::onLoaded() {
    m_entries.clear();
    m_selected = -1;
    captionChild(*this, "Title", "Select Game to load", "CC");
    std::vector<NarrowString> names = saveNames();
    if (names.empty()) {
        showNoSaves();
        return;
    }
    for (const NarrowString& name : names)
        m_entries.push_back(readSaveEntry(name));
    // Saves with equal times keep the order in which the folder listing gave them.
    std::stable_sort(m_entries.begin(), m_entries.end(), isSavedLater);
    m_panel = makeRef<GamesListPanel>();
    addChildOnTop(m_panel.get());
    m_pageSize = 0;
    if (CountedRef<Widget> list = findChild("GamesList")) {
        m_panel->setBounds(list->bounds());
        int h = itemHeight(*m_panel);
        // No font gives a height of 0 and a font of height 0 gives 3; both leave a page size of 0,
        // which turns off paging and selection. Otherwise whole rows count: a list 100 high with
        // rows of 19 holds 5.
        m_pageSize = h > 3 ? list->bounds().h / h : 0;
    }
    showPage(0);
    updatePaging();
}

// The state of no saves: the list's own text, no status, no portrait, nothing to start or erase.
void LoadGameForm::showNoSaves() {
    // With -1 hasSelection() is false, so the keys, starting and erasing have nothing to act on.
    m_selected = -1;
    m_pageCount = 0;
    // There is no panel yet when no save was found on loading; after the last save is erased it
    // still holds that save's button.
    if (m_panel)
        m_panel->removeAllChildren();
    captionChild(*this, "GamesList", "No one save files found", "CC");
    for (const char* name : {"PgUp", "PgDown", "Start Game", "Erase"})
        showChild(*this, name, false);
    if (CountedRef<Widget> status = findChild("Status"))
        status->setText(WideString());
    sendTo(*this, "Hero", "SetImage", "");
    requestRedraw();
}

void LoadGameForm::updatePaging() {
    const int count = int(m_entries.size());
    // Rounds up, so a part-filled last page counts: 11 saves at 5 a page give (11 + 4) / 5 = 3.
    m_pageCount = m_pageSize > 0 ? (count + m_pageSize - 1) / m_pageSize : 0;
    bool paging = m_pageCount >= 2 && !isKeyboardMode();
    showChild(*this, "PgUp", paging);
    showChild(*this, "PgDown", paging);
}

bool LoadGameForm::hasSelection() const {
    return m_pageSize > 0 && m_selected >= 0 && m_selected < int(m_entries.size());
}

void LoadGameForm::showPage(int page) {
    if (m_pageSize <= 0 || !m_panel)
        return;
    m_panel->removeAllChildren();
    // With 11 saves at 5 a page, page 2 has first = 10 and last = min(15, 11) = 11, which makes
    // one button.
    const int first = page * m_pageSize;
    const int last = std::min(first + m_pageSize, int(m_entries.size()));
    const Rect& area = m_panel->bounds();
    const int h = itemHeight(*this);
    for (int i = 0; first + i < last; ++i) {
        CountedRef<RadioButton> item = makeRef<RadioButton>();
        item->setBounds({area.x, area.y + i * h, area.w, h});
        item->setText(m_entries[size_t(first + i)].displayName);
        // The name is the row on this page, not the index in m_entries; the panel reads it back as
        // a number and checkItem finds the button by it.
        item->setName(std::to_string(i));
        m_panel->addChildAtBottom(item.get());
        // A new page starts with its first row selected. A caller that wants another row has to
        // move both m_selected and the check mark afterwards.
        if (i == 0) {
            item->setChecked(true);
            m_selected = first;
        }
    }
    updateStatus();
    requestRedraw();
}

void LoadGameForm::updateStatus() {
    if (!hasSelection())
        return;
    const SaveEntry& entry = m_entries[size_t(m_selected)];
    if (CountedRef<Widget> status = findChild("Status")) {
        status->setText(saveStatusText(entry));
        status->setJustify("CC");
    }
    sendTo(*this, "Hero", "SetImage", entry.portrait);
}

// Changes just the mark of a row on the current page; m_selected is left to the caller.
void LoadGameForm::checkItem(int item, bool on) {
    GuiMessage check("SetCheck");
    check.intArg = on ? 1 : 0;
    if (m_panel)
        m_panel->sendToChild(std::to_string(item), check);
}

// Moves by one save and wraps at both ends of the whole list. The caller must have checked
// hasSelection(), because the page size is a divisor here.
void LoadGameForm::changeSelection(int step) {
    const int count = int(m_entries.size());
    const int oldPage = m_selected / m_pageSize;
    const int oldItem = m_selected % m_pageSize;
    int target = m_selected + step;
    if (target < 0)
        target = count - 1;
    else if (target >= count)
        target = 0;
    const int newPage = target / m_pageSize;
    if (newPage == oldPage) {
        m_selected = target;
        checkItem(oldItem, false);
        checkItem(target % m_pageSize, true);
    } else {
        showPage(newPage);
        // Going down, the target is the first row of its page, which showPage has already
        // selected; going up, it is the last row. With 11 saves at 5 a page, up from 5 gives 4:
        // page 0 is shown and the mark moves from row 0 to row 4. Up from 0 gives 10, row 0 of
        // page 2, so unchecking must come before checking.
        if (step < 0) {
            m_selected = target;
            checkItem(0, false);
            checkItem(target % m_pageSize, true);
        }
    }
    updateStatus();
}

bool LoadGameForm::onKey(KeyCode key, bool down) {
    CountedRef<Widget> self(this);
    bool up = isGuiKey(GuiKey::Up, key);
    if (down && (up || isGuiKey(GuiKey::Down, key)) && hasSelection()) {
        changeSelection(up ? -1 : 1);
        return true;
    }
    return GameForm::onKey(key, down);
}

void LoadGameForm::startGame() {
    // A save that could not be read is listed and can be selected, but is not started.
    if (!hasSelection() || !m_entries[size_t(m_selected)].readable)
        return;
    // Keeps the form alive until the function returns, even if the screen switch lets go of it.
    CountedRef<Widget> self(this);
    loadGame(m_entries[size_t(m_selected)].fileName);
    switchScreen(adventureScreen());
    MainHero::instance().warnOutOfControl();
}

// Nothing is erased here: the form acts when the box's "Yes" reaches handleMessage as
// "EraseCurrent".
void LoadGameForm::askErase() {
    if (!hasSelection())
        return;
    CountedRef<EraseSaveBox> box = makeRef<EraseSaveBox>();
    openPopup(box, *this);
    box->show(translate("Are you sure to delete this game?"), "Yes,No", "");
}

void LoadGameForm::eraseSelected() {
    if (!hasSelection())
        return;
    // The name is copied because its entry leaves the vector before the file is deleted.
    const NarrowString name = m_entries[size_t(m_selected)].fileName;
    m_entries.erase(m_entries.begin() + m_selected);
    deleteSave(name);
    if (m_entries.empty()) {
        showNoSaves();
        return;
    }
    // After the last of 11 saves is erased, index 10 is out of range and becomes 9. With 5 a page
    // that shows page 1, where showPage then selects its first row, index 5.
    if (m_selected >= int(m_entries.size()))
        --m_selected;
    updatePaging();
    showPage(m_selected / m_pageSize);
}

bool LoadGameForm::handleMessage(GuiMessage& message) {
    CountedRef<Widget> self(this);
    if (message.name == "UpdateCurSave") {
        if (m_pageSize > 0 && hasSelection()) {
            // The row is added to the start of the current page: with 5 a page, index 7 selected
            // and row 3 tapped, the target is 5 * 1 + 3 = 8. A row outside the list leaves the
            // selection alone.
            int target = m_pageSize * (m_selected / m_pageSize) + message.intArg;
            if (target >= 0 && target < int(m_entries.size()))
                m_selected = target;
            updateStatus();
        }
        return true;
    }
    if (message.name == "EraseCurrent") {
        eraseSelected();
        return true;
    }
    if (message.name != "Button")
        return GameForm::handleMessage(message);
    // The page buttons wrap around: of 3 pages, down from page 2 gives 3 % 3 = 0, and up from page
    // 0 gives (0 + 3 - 1) % 3 = 2. Adding the page count keeps the remainder from going negative.
    NarrowString sender = message.senderName();
    if (sender == "Start Game")
        startGame();
    else if (sender == "PgDown" && m_pageCount > 0 && hasSelection())
        showPage((m_selected / m_pageSize + 1) % m_pageCount);
    else if (sender == "PgUp" && m_pageCount > 0 && hasSelection())
        showPage((m_selected / m_pageSize + m_pageCount - 1) % m_pageCount);
    else if (sender == "Erase")
        askErase();
    else
        return GameForm::handleMessage(message);
    return true;
}

bool LoadGameForm::onCancel() {
    s_return.back();
    return true;
}

bool EraseSaveBox::onButton(const NarrowString& button) {
    if (button == "Yes") {
        // The message carries no save name; the form erases whatever m_selected points to when it
        // arrives.
        GuiMessage erase("EraseCurrent");
        sendGuiMessage(this, parent(), erase);
    }
    return false;
}
