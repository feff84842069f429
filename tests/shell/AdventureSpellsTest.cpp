// The adventure spells dialog on the default data set: the spell icon opens it with the hero's
// counts, or the box of a hero who cannot cast; the combat heading lists the combat spells held; and
// the bridge cast from it spans the strait east of the start, which the hero then walks across.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "engine/gui/TextView.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/AdventureSpellsForm.h"
#include "game/world/BridgeBuildingForm.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/NewGame.h"
#include "game/world/SpellSystem.h"
#include "game/world/World.h"

namespace {

// Plays the adventure spells dialog through taps and key presses on a running game, then checks
// the widgets shown and the state of the hero and the map. Pop-ups are children of the adventure
// form, with the front one first, so the helpers find a dialog by looking at the first child and
// trying its class. A test begins with a new game, which also records how many children the form
// has without pop-ups. Spells are put into the hero's book before the dialog is opened, because
// the counts and enabled items are compared with it.
Container& adventureForm() {
    return dynamic_cast<Container&>(*adventureScreen()->rootForm());
}

// The front child of the adventure form, when it is of that class.
template <typename T> T* frontPopup() {
    const auto& children = adventureForm().children();
    return children.empty() ? nullptr : dynamic_cast<T*>(children.front().get());
}

// The cast is unchecked, so this relies on the box having a child called "StaticText" that is a
// TextView.
WideString textOf(MessageBoxForm& box) {
    return static_cast<TextView&>(*box.findChild("StaticText")).text();
}

// One expected widget of a form: its name, its text and whether it can be pressed.
struct Line {
    const char* name;
    const char16_t* text;
    bool enabled;
};

// Starts the game for each test and takes it down in steps. The world and the hero are single
// objects shared by the whole process, so they are emptied afterwards to keep one test's game out
// of the next.
class AdventureSpellsTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        World::instance().clear();
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }
    // A new game of the class on the shipped maps, on the adventure screen.
    void newGame(const char* heroClass) {
        MainHero& hero = MainHero::instance();
        // Starts from a blank hero, so that nothing from an earlier game in the same test carries
        // over.
        hero = MainHero();
        hero.setClassName(heroClass);
        hero.setName(u"Ilsa");
        hero.setDifficulty(1);
        restoreShippedMaps();
        startNewGame();
        switchScreen(adventureScreen());
        // Counted after the switch to the adventure screen and before a pop-up opens; popups()
        // subtracts this number from the current one.
        m_formChildren = adventureForm().children().size();
    }
    // The pop-ups open on the adventure form.
    size_t popups() const { return adventureForm().children().size() - m_formChildren; }
    static SpellContainer& book() { return *MainHero::instance().spells(); }
    // Taps the child of the adventure form, or of its front pop-up.
    void tapChild(Container& container, const char* name) {
        CountedRef<Widget> child = container.findChild(name);
        // A fatal failure leaves just this helper, and the calling test goes on to its next line.
        ASSERT_TRUE(child) << name;
        // Taps the middle of the child's bounds on the screen, so the press takes the same way as
        // a player's and not a direct call.
        play({[&] { tapScreen(child->bounds().center()); }});
    }
    void tapSpellIcon() { tapChild(adventureForm(), "SpellInfo"); }
    void keys(std::initializer_list<UINT> keys) {
        std::vector<std::function<void()>> steps;
        for (UINT key : keys)
            steps.push_back([key] { platform::headless::pressKey(key); });
        play(steps);
    }
    static void expectLines(Container& form, const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            CountedRef<Widget> widget = form.findChild(line.name);
            ASSERT_TRUE(widget) << line.name;
            EXPECT_EQ(widget->text(), line.text) << line.name;
            EXPECT_EQ(widget->isEnabled(), line.enabled) << line.name;
        }
    }

    size_t m_formChildren = 0;
};

TEST_F(AdventureSpellsTest, TheSpellIconOpensTheDialogWithTheHerosCounts) {
    // The counts cover the cases: a spell held, one added with a count of 0, and a combat spell.
    // Time Stop with 2 can be pressed, while Instant Army with 0 can't. Fireball shows its 3 but
    // stays disabled, because combat spells aren't cast from this dialog.
    newGame("Paladin");
    book().add("TimeStopSpell", 2);
    book().add("InstantArmySpell", 0);
    book().add("FireballSpell", 3);
    tapSpellIcon();
    auto* dialog = frontPopup<AdventureSpellsForm>();
    ASSERT_TRUE(dialog);
    play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
    saveRunShot("adventure-spells.png");
    expectLines(*dialog, {{"Header", u"Adventure Spells", true},
                          {"CHeader", u"Combat Spells", true},
                          {"Cancel", u"Cancel", true},
                          {"Item0", u"Bridge: 0", false},
                          {"Item1", u"Time Stop: 2", true},
                          {"Item2", u"Find Villain: 0", false},
                          {"Item3", u"Town Gate: 0", false},
                          {"Item4", u"Castle Gate: 0", false},
                          {"Item5", u"Instant Army: 0", false},
                          {"Item6", u"Raise Control: 0", false},
                          {"CItem0", u"Clone: 0", false},
                          {"CItem2", u"Fireball: 3", false},
                          {"CItem6", u"Turn Undead: 0", false}});
    tapChild(*dialog, "Cancel");
    EXPECT_EQ(popups(), 0u);

    tapSpellIcon();
    ASSERT_TRUE(frontPopup<AdventureSpellsForm>());
    keys({VK_ESCAPE});
    EXPECT_EQ(popups(), 0u) << "esc closes it";
    // The book still holds 2 + 0 + 3 = 5 after one close by the button and one by the key.
    EXPECT_EQ(book().total(), 5) << "nothing cast";
}

TEST_F(AdventureSpellsTest, AHeroWhoCannotCastGetsTheBoxInstead) {
    newGame("Knight");
    ASSERT_FALSE(MainHero::instance().canUseSpells());
    tapSpellIcon();
    auto* box = frontPopup<InfoBox>();
    ASSERT_TRUE(box);
    // Both checks look at the front child, so the count of one is needed as well to rule out a
    // dialog behind the box.
    EXPECT_FALSE(frontPopup<AdventureSpellsForm>());
    EXPECT_EQ(popups(), 1u) << "the box alone";
    EXPECT_NE(textOf(*box).find(u"spell"), WideString::npos) << "it speaks of the spells";
}

TEST_F(AdventureSpellsTest, TheCombatHeadingListsTheCombatSpellsHeld) {
    struct Case {
        std::vector<std::pair<const char*, int>> held;
        const char16_t* text;
    };
    // The spells are added as Freeze, Fireball, Clone, but listed as Clone, Fireball, Freeze: the
    // order is the game's and not that of the book. Time Stop is left out as an adventure spell,
    // and with nothing held the text says "None".
    const Case cases[] = {
        {{}, u"Combat Spells\n None"},
        {{{"FreezeSpell", 1}, {"FireballSpell", 2}, {"CloneSpell", 2}, {"TimeStopSpell", 4}},
         u"Combat Spells\n Clone: 2\n Fireball: 2\n Freeze: 1"},
    };
    for (const Case& c : cases) {
        newGame("Paladin");
        for (const auto& [id, count] : c.held)
            book().add(id, count);
        tapSpellIcon();
        // The counted reference keeps the dialog alive during the taps, so comparing its address
        // with the front pop-up stays meaningful.
        CountedRef<AdventureSpellsForm> dialog(frontPopup<AdventureSpellsForm>());
        ASSERT_TRUE(dialog);
        tapChild(*dialog, "CHeader");
        EXPECT_EQ(frontPopup<AdventureSpellsForm>(), dialog.get()) << "the box opens on the dialog";
        // This box opens as a child of the dialog, not of the adventure form, so frontPopup can't
        // find it.
        auto* box =
            dialog->children().empty() ? nullptr : dynamic_cast<InfoBox*>(dialog->children().front().get());
        ASSERT_TRUE(box);
        EXPECT_EQ(textOf(*box), c.text);
        EXPECT_EQ(static_cast<TextView&>(*box->findChild("StaticText")).justify(), "LB");
        EXPECT_TRUE(box->findChild("OK"));
        if (c.held.empty()) {
            play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
            saveRunShot("combat-spells-none.png");
        }
        tapChild(*box, "OK");
        EXPECT_FALSE(dialog->hasChild(box));
        EXPECT_EQ(frontPopup<AdventureSpellsForm>(), dialog.get()) << "the dialog stays open";
    }
}

TEST_F(AdventureSpellsTest, AnEmptySpellPositionShowsNothingAndIsNeverCast) {
    // Without the town gate spell its position 3 of the list stays empty.
    std::string config = device.get("ov.ini");
    const size_t at = config.find("    TownGateSpell {");
    ASSERT_NE(at, std::string::npos);
    // Removes the block from its heading through the closing brace and line end: the 2 covers
    // those two characters, and subtracting at turns the end position into a length.
    config.erase(at, config.find("}\n", at) + 2 - at);
    device.put("ov.ini", config);
    // The game has to be started again to read the changed configuration.
    app().setActiveScreen(nullptr);
    restart();
    ASSERT_TRUE(start());
    newGame("Paladin");
    ASSERT_EQ(SpellSystem::instance().spellAt(SpellCategory::Adventure, 3), nullptr);
    book().add("CastleGateSpell", 1);
    tapSpellIcon();
    CountedRef<AdventureSpellsForm> dialog(frontPopup<AdventureSpellsForm>());
    ASSERT_TRUE(dialog);
    // Castle Gate keeps position 4. The gap isn't closed, so an item's number still matches the
    // spell's position in the list.
    expectLines(
        *dialog,
        {{"Item2", u"Find Villain: 0", false}, {"Item3", u"", false}, {"Item4", u"Castle Gate: 1", true}});
    GuiMessage press("Button");
    // Sends the press to the dialog directly, because a tap might already be stopped at the
    // disabled item. The dialog itself must refuse a position without a spell.
    EXPECT_FALSE(sendGuiMessage(dialog->findChild("Item3").get(), dialog.get(), press));
    EXPECT_EQ(frontPopup<AdventureSpellsForm>(), dialog.get()) << "nothing cast, the dialog stays";
    EXPECT_EQ(book().total(), 1);
}

// The road of a player with the bridge spell: from the gate of the king's castle east to the strait,
// the spell cast over it from the spell icon, and the walk across.
TEST_F(AdventureSpellsTest, TheBridgeSpellSpansTheStraitEastOfTheStart) {
    newGame("Paladin");
    MainHero& hero = MainHero::instance();
    ASSERT_EQ(hero.position(), (Point{11, 31}));
    book().add("BridgeSpell", 1);
    // Seven steps right and one up lead from (11, 31) to (18, 32), so up raises y on this map.
    keys({VK_RIGHT, VK_RIGHT, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
    ASSERT_EQ(hero.position(), (Point{18, 32})) << "at the strait's western shore";
    const Location& here = *hero.location();
    // Makes sure that the two cells can't be walked on beforehand; otherwise the crossing below
    // would prove nothing.
    for (Point water : {Point{19, 32}, Point{20, 32}})
        ASSERT_FALSE(here.terrainFlags(water).flags & kTerrainWalk);

    tapSpellIcon();
    auto* dialog = frontPopup<AdventureSpellsForm>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->findChild("Item0")->isEnabled());
    tapChild(*dialog, "Item0");
    auto* form = frontPopup<BridgeBuildingForm>();
    ASSERT_TRUE(form) << "the bridge form opens on the adventure form, the dialog gone";
    EXPECT_EQ(popups(), 1u);
    // From this shore only the way east can be chosen. The direction buttons have no text, so
    // their enabled state is what tells them apart.
    expectLines(*form, {{"Prompt", u"Build the bridge in which direction?", true},
                        {"Left", u"", false},
                        {"Up", u"", false},
                        {"Down", u"", false},
                        {"Right", u"", true},
                        {"Cancel", u"Cancel", true}});
    play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
    saveRunShot("bridge-form.png");

    tapChild(*form, "Right");
    EXPECT_EQ(popups(), 0u) << "built: the form closes";
    EXPECT_EQ(book().count("BridgeSpell"), 0);
    // One cast covers both water cells and uses up the one spell. The new cells are also marked as
    // explored.
    for (Point bridge : {Point{19, 32}, Point{20, 32}}) {
        EXPECT_EQ(here.terrainKind(bridge), 67);
        EXPECT_FALSE(here.grid()->cell(bridge) & kCellUnexplored);
    }
    // The bridge ends where the land begins and doesn't replace the cell at x = 21.
    EXPECT_NE(here.terrainKind({21, 32}), 67) << "the far shore is land";

    keys({VK_RIGHT});
    EXPECT_EQ(hero.position(), (Point{19, 32}));
    play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
    saveRunShot("bridge.png");
    keys({VK_RIGHT, VK_RIGHT});
    EXPECT_EQ(hero.position(), (Point{21, 32})) << "across";
    // The hero crossed on foot: the travel mode is still Land after two cells that were water
    // before.
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
}

} // namespace
