// The load-game screen: the saves of the program folder, newest first, a page at a time, with the
// selected one's status line and portrait; it loads the save or erases it after a question, and
// returns to the screen it was opened from.
#pragma once

#include <vector>

#include "engine/gui/Screen.h"
#include "game/shell/LoadGameEntry.h"
#include "game/world/GameForm.h"
#include "game/world/MessageBoxForm.h"

class LoadGameScreen : public Screen {
public:
    // A LoadGameForm loaded from the form "LoadGame".
    CountedRef<Widget> createForm() override;
};

LoadGameScreen& loadGameScreen();
// Remembers the active screen and switches to the load-game screen.
void showLoadGameScreen();

// The radio buttons of one page, named "0", "1", ...; a tap selects its save.
class GamesListPanel : public Container {
public:
    // "RadioCheck" from an item: "UpdateCurSave" with its number to the parent, then only that item
    // checked.
    bool handleMessage(GuiMessage& message) override;
};

class LoadGameForm : public GameForm {
public:
    LoadGameForm() = default;

    // The GUI up and down keys move the selection.
    bool onKey(KeyCode key, bool down) override;
    bool handleMessage(GuiMessage& message) override;
    // Reads every save and shows the first page, or the state of no saves.
    void onLoaded() override;
    // Back to the screen the list was opened from.
    bool onCancel() override;

    const std::vector<SaveEntry>& entries() const { return m_entries; }
    // -1 while no entry is selected.
    int selected() const { return m_selected; }
    int pageSize() const { return m_pageSize; }
    int pageCount() const { return m_pageCount; }
    const CountedRef<GamesListPanel>& panel() const { return m_panel; }

private:
    bool hasSelection() const;
    void showPage(int page);
    void showNoSaves();
    void updatePaging();
    void updateStatus();
    void changeSelection(int step);
    void checkItem(int item, bool on);
    void startGame();
    void askErase();
    void eraseSelected();

    std::vector<SaveEntry> m_entries;
    int m_selected = -1;
    CountedRef<GamesListPanel> m_panel;
    int m_pageSize = 0;
    int m_pageCount = 0;
};

// "Yes" asks the form to erase the selected save; every answer closes the box.
class EraseSaveBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};

// The status line of a save: days left and difficulty when known, then the time of saving and the
// language.
WideString saveStatusText(const SaveEntry& entry);
