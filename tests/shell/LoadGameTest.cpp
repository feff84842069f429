// The load-game list on the default data set: saves made by the game on dates the test sets, their
// order, pages, keys, taps and status lines; erasing; loading; and damaged files that only get listed.
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/gui/RadioButton.h"
#include "game/shell/LoadGame.h"
#include "game/shell/StartMenu.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Plays the load-game list as a player would and compares what it shows with the saves on the test
// device. A test that alters the form's text does so before it starts the game; then come the
// saves made with saveOn on chosen dates, the opening of the list and a queue of steps, with an
// input and the check of its result in separate functions. The fixture's helpers look at the form
// that is active when they are called, so the list must be showing by then. The hero is shared
// state: a save holds the hero as it stands when saveOn runs.
class LoadGameTest : public PlayTest {
protected:
    LoadGameForm& list() {
        // EXPECT and not ASSERT here, because a failing ASSERT returns without a value and so does
        // not compile in a function that returns a reference.
        auto* form = dynamic_cast<LoadGameForm*>(&activeForm());
        EXPECT_NE(form, nullptr) << "the load list is shown";
        return *form;
    }
    // The list's form with room for `items` entries.
    void listRoom(int items) {
        std::string text = device.get("Forms/LoadGame/form.txt");
        size_t at = text.find("Item:Label=GamesList\nBounds:");
        ASSERT_NE(at, std::string::npos);
        // "Item:Label=GamesList" is 20 characters and its line break the 21st, so at + 21 is the
        // start of "Bounds:" and the next line break ends the old bounds. A search from at itself
        // would stop at the end of the label's line.
        size_t end = text.find('\n', at + 21);
        // An entry takes 17 rows and the last coordinate counts as inside: for 3 items it is 28 +
        // 51 - 1 = 78, and rows 28 to 78 are exactly 51.
        text.replace(at, end - at,
                     "Item:Label=GamesList\nBounds:10,28,209," + std::to_string(28 + 17 * items - 1));
        device.put("Forms/LoadGame/form.txt", text);
    }
    // The file names of the listed saves, in list order.
    std::vector<NarrowString> listed() {
        // Copied out as plain names, so that a test can compare the whole order in one
        // expectation.
        std::vector<NarrowString> names;
        for (const SaveEntry& entry : list().entries())
            names.push_back(entry.fileName);
        return names;
    }
    // A tap on the page's item of that number.
    void tapItem(int item) {
        // Items are named by their place on the page, not by their entry: with entries 3 to 5
        // showing, item 1 is entry 4.
        CountedRef<Widget> widget = list().panel()->findChild(std::to_string(item));
        ASSERT_TRUE(widget) << item;
        Point p = widget->bounds().center();
        platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
    }
    // The shown page's items as the number of the first entry they show and the checked item.
    struct Shown {
        int selected;
        // Stays -1 when the text of item 0 matches no entry.
        int firstEntry;
        int items;
        // Counted within the page, as the items' names are; -1 when nothing is checked.
        int checked;
        WideString statusLastLine;
    };
    Shown shown() {
        LoadGameForm& form = list();
        Shown s{form.selected(), -1, 0, -1, u""};
        const auto& items = form.panel()->children();
        s.items = int(items.size());
        for (int i = 0; i < s.items; ++i) {
            // Found by name and not by position in children(), so the result does not depend on
            // the order in which the panel keeps its items.
            auto* item = dynamic_cast<RadioButton*>(form.panel()->findChild(std::to_string(i)).get());
            if (!item)
                continue;
            if (item->isChecked())
                s.checked = i;
            // An item does not tell its entry, so the entry is found by the displayed name. The
            // first match wins, which means that a test using firstEntry needs saves with
            // different hero names.
            if (i == 0)
                for (size_t e = 0; e < form.entries().size(); ++e)
                    if (form.entries()[e].displayName == item->text() && s.firstEntry < 0)
                        s.firstEntry = int(e);
        }
        WideString status = form.findChild("Status")->text();
        // Without a line break rfind gives npos, and npos + 1 wraps to 0, so a status of one line
        // is taken whole.
        s.statusLastLine = status.substr(status.rfind(u'\n') + 1);
        return s;
    }
};

// The saves are made in an order that is neither the expected one nor its reverse, and the newest
// day has the earliest hour. Sorting by time of day alone would put noon first; the date has to
// count before the time.
TEST_F(LoadGameTest, SavesListNewestFirst) {
    ASSERT_TRUE(start());
    newGame();
    NarrowString tenFive = saveOn(2005, 3, 1, 10, 5);
    NarrowString secondMarch = saveOn(2005, 3, 2, 9, 0);
    NarrowString noon = saveOn(2005, 3, 1, 12, 0);
    showLoadGameScreen();
    EXPECT_EQ(listed(), (std::vector<NarrowString>{secondMarch, noon, tenFive}));
    EXPECT_EQ(list().selected(), 0);
}

// Seven saves, one a day from 1 January 2005, with the days left counting down, at three a page.
TEST_F(LoadGameTest, KeysPagesAndTapsMoveTheSelection) {
    listRoom(3);
    ASSERT_TRUE(start());
    newGame();
    for (int day = 1; day <= 7; ++day) {
        TimeSystem::instance().setDaysLeft(600 - day);
        // A name of its own for each save lets shown() tell which entry the first item shows.
        MainHero::instance().setName(u"Hero " + toWide(std::to_string(day)));
        saveOn(2005, 1, day);
    }
    showLoadGameScreen();
    ASSERT_EQ(list().pageSize(), 3);
    // Seven entries at three a page make pages of 3, 3 and 1, starting at entries 0, 3 and 6.
    ASSERT_EQ(list().pageCount(), 3);
    // The 9 and 7 are the time of day saveOn gives when the test passes none. Day 7 reads " 9:07
    // 7.01.2005  Language: English", with the day padded to two places by a blank.
    auto status = [](int day) {
        return toWide(formatString("%2d:%02d  %2d.%02d.%4d  Language: English", 9, 7, day, 1, 2005));
    };
    // Entry e is the save of day 7 - e.
    struct Step {
        const char* input;
        int selected;
        int firstEntry;
        int items;
    };
    // Each row starts where the one before it ended, so a new row changes what the later ones must
    // expect. Down and up move by one entry and turn the page at its edge (2 to 3, 3 to 2); PgDown
    // and PgUp go to the first entry of the next page (3 to 6). All four wrap round: down or
    // PgDown from 6 gives 0, up or PgUp from the first page gives 6.
    const Step steps[] = {
        {"", 0, 0, 3},       {"down", 1, 0, 3},   {"down", 2, 0, 3}, {"down", 3, 3, 3},
        {"PgDown", 6, 6, 1}, {"PgDown", 0, 0, 3}, {"up", 6, 6, 1},   {"up", 5, 3, 3},
        {"PgUp", 0, 0, 3},   {"PgUp", 6, 6, 1},   {"down", 0, 0, 3}, {"tap 2", 2, 0, 3},
        {"PgDown", 3, 3, 3}, {"tap 1", 4, 3, 3},  {"up", 3, 3, 3},   {"up", 2, 0, 3},
    };
    std::vector<std::function<void()>> play;
    for (const Step& step : steps) {
        // The lambdas hold references to their rows, which is fine because the steps array lives
        // until playSteps has returned.
        play.push_back([&] {
            NarrowString input = step.input;
            if (input == "down")
                platform::headless::pressKey(VK_DOWN);
            else if (input == "up")
                platform::headless::pressKey(VK_UP);
            else if (input.rfind("tap ", 0) == 0)
                tapItem(std::atoi(step.input + 4));
            else if (!input.empty())
                tapChild(step.input);
        });
        play.push_back([&] {
            SCOPED_TRACE(std::string("after ") + (*step.input ? step.input : "opening"));
            Shown s = shown();
            EXPECT_EQ(s.selected, step.selected);
            EXPECT_EQ(s.firstEntry, step.firstEntry);
            EXPECT_EQ(s.items, step.items);
            // With entry 4 selected on the page that starts at 3, item 1 must be the checked one.
            EXPECT_EQ(s.checked, step.selected - step.firstEntry) << "only the selected item is checked";
            EXPECT_EQ(s.statusLastLine, status(7 - step.selected));
        });
    }
    playSteps(play);
}

TEST_F(LoadGameTest, AStatusLineShowsWhatTheSaveKnows) {
    SaveEntry entry;
    // Month and day count from 0 in savedAt: {2005, 0, 4} is shown as 5.01.2005.
    entry.savedAt = {2005, 0, 4, 9, 7};
    entry.language = "English";
    // An empty value takes its label with it, and when both are empty the first line goes too,
    // line break included, so the status starts with the time.
    struct Case {
        const char16_t* daysLeft;
        const char16_t* difficulty;
        const char16_t* text;
    } cases[] = {
        {u"590", u"2", u"Days Left: 590 Difficulty: 2\n 9:07   5.01.2005  Language: English"},
        {u"590", u"", u"Days Left: 590\n 9:07   5.01.2005  Language: English"},
        {u"", u"2", u"Difficulty: 2\n 9:07   5.01.2005  Language: English"},
        {u"", u"", u" 9:07   5.01.2005  Language: English"},
    };
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        entry.daysLeft = c.daysLeft;
        entry.difficulty = c.difficulty;
        EXPECT_EQ(saveStatusText(entry), c.text);
    }
}

TEST_F(LoadGameTest, ErasingKeepsThePageAndTheLastEraseShowsNoSaves) {
    listRoom(3);
    ASSERT_TRUE(start());
    newGame();
    std::vector<NarrowString> names;
    // Newest first puts days 4, 3 and 2 on the first page and day 1, which is names[0], at entry
    // 3.
    for (int day = 1; day <= 4; ++day)
        names.push_back(saveOn(2005, 1, day));
    showLoadGameScreen();
    ASSERT_EQ(list().pageCount(), 2);
    // Kept as a pointer because the steps go on reading the same form from one erase to the next.
    LoadGameForm* form = &list();
    std::vector<std::function<void()>> steps = {
        // The save of 1 January, alone on the second page.
        [&] { tapChild("PgDown"); },
        [&] {
            ASSERT_EQ(form->selected(), 3);
            tapChild("Erase");
        },
        [&] { tapChild("Yes"); },
        [&] {
            EXPECT_FALSE(device.has(names[0] + ".sav"));
            EXPECT_EQ(form->entries().size(), 3u);
            EXPECT_EQ(form->pageCount(), 1) << "the page count follows the list";
            // Entry 2 comes before the erased entry 3, its page starts at 0, and the selection
            // goes to that page's first entry, not to entry 2 itself.
            EXPECT_EQ(form->selected(), 0) << "the page of the entry before it";
            EXPECT_FALSE(form->findChild("PgDown")->isVisible());
            // The other three, the selected one each time.
            tapChild("Erase");
        },
        [&] { tapChild("Yes"); },
        [&] { tapChild("Erase"); },
        [&] { tapChild("Yes"); },
        [&] { tapChild("Erase"); },
        [&] { tapChild("Yes"); },
        [&] {
            for (const NarrowString& name : names)
                EXPECT_FALSE(device.has(name + ".sav")) << name;
            EXPECT_TRUE(form->entries().empty());
            EXPECT_EQ(form->findChild("GamesList")->text(), u"No saved games found");
            for (const char* name : {"Start Game", "Erase", "PgUp", "PgDown"})
                EXPECT_FALSE(form->findChild(name)->isVisible()) << name;
            EXPECT_EQ(form->panel()->children().size(), 0u);
            EXPECT_TRUE(form->findChild("Status")->text().empty());
            // Hidden buttons that still send "Button" do nothing.
            for (const char* name : {"Start Game", "Erase"}) {
                // The message goes to the form directly with the button as its sender, so the
                // form's handler is tried without a tap.
                GuiMessage press("Button");
                press.sender = form->findChild(name);
                form->handleMessage(press);
            }
            EXPECT_EQ(&activeForm(), form);
            EXPECT_EQ(&front(), form) << "no box opened";
        },
    };
    playSteps(steps);
}

TEST_F(LoadGameTest, StartGameLoadsTheSelectedSaveAndCancelReturns) {
    ASSERT_TRUE(start());
    newGame();
    MainHero::instance().setName(u"Ilsa");
    saveOn(2005, 1, 2);
    MainHero::instance().setName(u"Rowan");
    MainHero::instance().setPosition({20, 20});
    // Rowan is saved last but under the earlier date, so it is entry 1 behind Ilsa. Loading entry
    // 0 instead of the selected one would bring back the name Ilsa.
    saveOn(2005, 1, 1);
    switchScreen(&startMenuScreen());
    playSteps({
        [&] { tapChild("Load Game"); },
        [&] { pressEsc(); },
        [&] {
            EXPECT_TRUE(isActiveScreen(&startMenuScreen())) << "back where it was opened";
            tapChild("Load Game");
        },
        [&] {
            ASSERT_EQ(list().entries().size(), 2u);
            EXPECT_EQ(list().entries()[0].portrait, "Img\\Heroes\\Knight");
            tapItem(1);
        },
        [&] {
            EXPECT_EQ(list().selected(), 1);
            tapChild("Start Game");
        },
        [&] {
            EXPECT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_EQ(MainHero::instance().name(), u"Rowan");
            EXPECT_EQ(MainHero::instance().position(), (Point{20, 20}));
            tapChild("Menu");
        },
        [&] { tapChild("Load"); },
        [&] { tapChild("Cancel"); },
        [&] { EXPECT_TRUE(isActiveScreen(adventureScreen())) << "back to the game"; },
    });
}

// The damaged headers of tests/fixtures/saves/headers, listed beside a good save.
TEST_F(LoadGameTest, DamagedFilesAreListedWithoutAFatalError) {
    ASSERT_TRUE(start());
    newGame();
    NarrowString good = saveOn(2005, 1, 1);
    int fixtures = 0;
    for (const auto& file : std::filesystem::directory_iterator(SAVE_HEADERS_DIR)) {
        std::filesystem::copy_file(file.path(), device.path() / "root" / file.path().filename());
        ++fixtures;
    }
    // A fixture added to the directory has to be counted here and in the number of entries below,
    // which is the five files and the good save.
    ASSERT_EQ(fixtures, 5);
    EXPECT_NO_FATAL(showLoadGameScreen());
    // Looked up by file name, so the checks do not rest on where the damaged dates put a file in
    // the list. Indexing the map with an absent name would add a blank entry, hence the size is
    // checked first.
    std::map<NarrowString, SaveEntry> entries;
    for (const SaveEntry& entry : list().entries())
        entries[entry.fileName] = entry;
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(entries[good].readable);

    const SaveEntry& shortHeader = entries["short-header"];
    EXPECT_FALSE(shortHeader.readable);
    EXPECT_EQ(shortHeader.displayName, u"short-header");
    EXPECT_TRUE(shortHeader.language.empty());

    // Readable although its values are missing: the displayed name falls back to the file name, as
    // for the short header, and the days left stay empty.
    const SaveEntry& pastEnd = entries["offsets-past-end"];
    EXPECT_TRUE(pastEnd.readable);
    EXPECT_EQ(pastEnd.displayName, u"offsets-past-end");
    EXPECT_EQ(pastEnd.language, "Deutsch") << "the language name is cut at the end of the file";
    EXPECT_TRUE(pastEnd.daysLeft.empty());

    const SaveEntry& oversize = entries["oversize-lengths"];
    EXPECT_EQ(oversize.displayName, u"Brannoc");
    EXPECT_EQ(oversize.portrait, "Img\\Heroes\\Knight") << "the value is cut to the block";

    const SaveEntry& huge = entries["huge-name-block"];
    // Each 16-bit character is two bytes of 0x41.
    EXPECT_EQ(huge.displayName, WideString(1023, char16_t(0x4141))) << "cut to the reader's buffer";

    const SaveEntry& path = entries["class-path"];
    EXPECT_EQ(path.displayName, u"Rowan the Squire");
    EXPECT_TRUE(path.portrait.empty()) << "a path is no hero class";
    EXPECT_EQ(path.difficulty, u"2");
    EXPECT_EQ(path.daysLeft, u"90");
    // Counted from 0, so this is the fifth day of the month.
    EXPECT_EQ(path.savedAt.day, 4);
    EXPECT_EQ(path.savedAt.hour, 9);

    // Every entry shows its status and portrait, round the list and on to the short one, which
    // cannot be loaded but can be erased.
    LoadGameForm* form = &list();
    // The loop has no other end than finding the name, so short-header must be in the list.
    size_t shortAt = 0;
    while (form->entries()[shortAt].fileName != "short-header")
        ++shortAt;
    std::vector<std::function<void()>> steps;
    // As many presses as there are entries lead once round to entry 0, and shortAt more lead to
    // the short one. Were it entry 5 of 6, 11 presses would end on 11 - 6 = 5.
    for (size_t i = 0; i < form->entries().size() + shortAt; ++i)
        steps.push_back([] { platform::headless::pressKey(VK_DOWN); });
    steps.push_back([&] {
        ASSERT_EQ(form->selected(), int(shortAt));
        tapChild("Start Game");
    });
    steps.push_back([&] {
        EXPECT_EQ(&activeForm(), form) << "an unreadable file is not loaded";
        tapChild("Erase");
    });
    steps.push_back([&] { tapChild("Yes"); });
    steps.push_back([&] {
        EXPECT_FALSE(device.has("short-header.sav"));
        EXPECT_EQ(form->entries().size(), 5u);
    });
    playSteps(steps);
}

TEST_F(LoadGameTest, WithoutRoomForAnEntryStartAndEraseDoNothing) {
    std::string text = device.get("Forms/LoadGame/form.txt");
    size_t at = text.find("Item:Label=GamesList");
    ASSERT_NE(at, std::string::npos);
    // Cuts the whole item out of the form, from its "Item:" line through its own "END" line; the 4
    // is the length of "END" with the line break.
    text.erase(at, text.find("END\n", at) + 4 - at);
    device.put("Forms/LoadGame/form.txt", text);
    ASSERT_TRUE(start());
    newGame();
    NarrowString name = saveOn(2005, 1, 1);
    showLoadGameScreen();
    EXPECT_EQ(list().pageSize(), 0);
    // With a page size of 0 nothing can be selected, even though a save exists; -1 stands for no
    // selection and has to survive the key press below.
    EXPECT_EQ(list().selected(), -1);
    LoadGameForm* form = &list();
    playSteps({
        [&] { tapChild("Erase"); },
        [&] {
            EXPECT_EQ(&front(), form) << "no box opened";
            tapChild("Start Game");
        },
        [&] { platform::headless::pressKey(VK_DOWN); },
        [&] {
            EXPECT_EQ(&activeForm(), form);
            EXPECT_EQ(form->selected(), -1);
            // The save still being there shows that Erase did not act on some entry without a
            // selection.
            EXPECT_TRUE(device.has(name + ".sav"));
        },
    });
}

} // namespace
