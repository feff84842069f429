// Game forms: the current game form's lifetime, "Hide", "Cancel" and esc, the game's widget types,
// and cycling the focus over a list of names.
#include "game/world/GameForm.h"

#include <cstring>

#include "engine/gui/GuiManager.h"
#include "engine/gui/Label.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FatalCatcher.h"

namespace {

// A screen's form that can go back: counts its cancels and answers as told.
class LeavingForm : public GameForm {
public:
    // The answer travels back to whoever raised the cancel: onKey and the "Cancel" message both
    // return it as handled or not.
    bool onCancel() override {
        ++cancels;
        return answer;
    }
    // Counts a refused cancel too, so a test can tell a form that said no from one that was not
    // asked.
    int cancels = 0;
    bool answer = true;
};

// No test hands this manager to a form. Constructing it is enough for "Hide" to reach it, so it
// must be alive before the message is sent.
class HidingManager : public GuiManager {
public:
    void hide() override { ++hides; }
    int hides = 0;
};

class GameFormTest : public GuiTest {
protected:
    void TearDown() override {
        // The current form is static state that outlives a test body; clearing it here lets the
        // next test start with none.
        GameForm::setCurrent(nullptr);
        GuiTest::TearDown();
    }

    // A "Button" message as a child named `sender` sends it.
    static bool buttonFrom(GameForm& form, const char* sender) {
        // The button is not added to the form, so the form can only tell it by its name. It lives
        // just for this one call.
        CountedRef<Widget> button = makeRef<Widget>();
        button->setName(sender);
        GuiMessage message("Button");
        return sendGuiMessage(button.get(), &form, message);
    }
};

TEST_F(GameFormTest, TheNewestFormIsCurrentUntilItGoes) {
    EXPECT_FALSE(GameForm::current());
    CountedRef<GameForm> first = makeRef<GameForm>();
    EXPECT_EQ(GameForm::current(), first.get());
    CountedRef<GameForm> second = makeRef<GameForm>();
    EXPECT_EQ(GameForm::current(), second.get());
    // This drops the last reference, so the form is destroyed while a newer one is current.
    // Clearing the pointer without comparing it first would lose the newer form.
    first.reset();
    EXPECT_EQ(GameForm::current(), second.get()) << "a form that is not current leaves the pointer alone";

    // A sender's reference keeps the form through its call, even when the screen drops it meanwhile.
    CountedRef<GameForm> held = GameForm::current();
    // `held` still counts one reference, so the form survives this reset and stays current; it
    // goes when `held` is reset.
    second.reset();
    EXPECT_EQ(GameForm::current(), held.get());
    held.reset();
    EXPECT_FALSE(GameForm::current()) << "the destroyed current form is current no more";

    CountedRef<GameForm> battle = makeRef<GameForm>();
    CountedRef<GameForm> adventure = makeRef<GameForm>();
    // An explicit choice overrides the newest-form rule: `battle` is the older of the two.
    GameForm::setCurrent(battle.get());
    EXPECT_EQ(GameForm::current(), battle.get());
    // Both forms are still alive here, so null alone is enough to leave no current form.
    GameForm::setCurrent(nullptr);
    EXPECT_FALSE(GameForm::current());
}

TEST_F(GameFormTest, AFormNobodyHoldsIsNotHandedOut) {
    // Built but not yet held: a reference taken and dropped now would destroy it.
    GameForm* unheld = new GameForm;
    // current() gives out a counted reference. With the count at 0, taking one makes it 1 and
    // dropping it makes it 0 again, which deletes the form, so null is returned instead.
    EXPECT_FALSE(GameForm::current());
    CountedRef<GameForm> holder(unheld);
    // No setCurrent was needed: the form was already recorded when built, and becomes available
    // once something holds it.
    EXPECT_EQ(GameForm::current(), unheld);
}

TEST_F(GameFormTest, EscCancelsUnlessAChildTakesIt) {
    CountedRef<LeavingForm> form = makeRef<LeavingForm>();
    CountedRef<Probe> child = makeProbe(log, "Child");
    form->addChildAtBottom(child);
    KeyCode esc = guiKeyCode(GuiKey::Esc);

    // The child is asked first, but without a hook it lets the key pass, so the form's own cancel
    // runs.
    EXPECT_TRUE(form->onKey(esc, true));
    EXPECT_EQ(form->cancels, 1);
    EXPECT_FALSE(form->onKey(esc, false)) << "esc going up";
    EXPECT_FALSE(form->onKey(guiKeyCode(GuiKey::Select), true));
    form->answer = false;
    EXPECT_FALSE(form->onKey(esc, true)) << "a form that cannot go back leaves esc unhandled";
    EXPECT_EQ(form->cancels, 2);

    // The hook claims esc whichever way the key moves, and the form must then leave its cancel
    // alone.
    child->onKeyHook = [&](KeyCode key, bool) { return key == esc; };
    EXPECT_TRUE(form->onKey(esc, true));
    EXPECT_EQ(form->cancels, 2) << "the child took esc";
}

TEST_F(GameFormTest, HideAndCancelButtons) {
    HidingManager manager;
    CountedRef<GameForm> plain = makeRef<GameForm>();
    EXPECT_FALSE(buttonFrom(*plain, "Cancel")) << "the base form cannot go back";
    EXPECT_TRUE(buttonFrom(*plain, "Hide"));
    EXPECT_EQ(manager.hides, 1);
    // A button name the form does not know is reported as unhandled, not swallowed.
    EXPECT_FALSE(buttonFrom(*plain, "OK"));

    CountedRef<LeavingForm> leaving = makeRef<LeavingForm>();
    EXPECT_TRUE(buttonFrom(*leaving, "Cancel"));
    EXPECT_EQ(leaving->cancels, 1);
    CountedRef<Widget> cancel = makeRef<Widget>();
    cancel->setName("Cancel");
    // The sender's name is right and only the message differs, so a form that looked at the name
    // alone would cancel here.
    GuiMessage other("ItemChanged");
    EXPECT_FALSE(sendGuiMessage(cancel.get(), leaving.get(), other)) << "only \"Button\" is looked at";
    EXPECT_EQ(leaving->cancels, 1);
}

TEST_F(GameFormTest, GameWidgetTypesComeFromTheirMakersElseTheStandardFactory) {
    std::vector<NarrowString> types;
    for (const GameWidgetType& entry : gameWidgetTypes())
        types.push_back(entry.type);
    // Comparing whole vectors checks the order and catches extra or repeated entries, so a new
    // widget type has to be added here too.
    EXPECT_EQ(types, (std::vector<NarrowString>{"ContractInfo", "WeaponInfo", "SpellInfo", "MapPieces",
                                                "GoldInfo", "ImageX", "Map", "Puzzle", "TextAutoScroll",
                                                "BattleField"}));

    CountedRef<GameForm> form = makeRef<GameForm>();
    // Being listed is not enough: without a maker the request falls through to the standard
    // factory, which does not know the type and stops with this error.
    EXPECT_FATAL(form->createWidget("GoldInfo"), "Unknown Widget type: GoldInfo");
    setGameWidgetMaker("GoldInfo", [] { return CountedRef<Widget>(makeRef<Label>()); });
    EXPECT_TRUE(dynamic_cast<Label*>(form->createWidget("GoldInfo").get()));
    EXPECT_TRUE(makeGameWidget("GoldInfo"));
    // makeGameWidget answers null where createWidget would be fatal, which is how the two cases of
    // no maker and no game type stay harmless here.
    EXPECT_FALSE(makeGameWidget("MapPieces")) << "no maker installed";
    EXPECT_FALSE(makeGameWidget("Label")) << "a standard type";
    // Makers are shared by the whole program, so the one installed above is taken out again.
    setGameWidgetMaker("GoldInfo", nullptr);
    EXPECT_TRUE(form->createWidget("Label"));
}

// Character i of `children` describes the child called names[i], and the string's length is the
// count passed on.
struct CycleCase {
    const char* what;
    // Per listed name: '-' no such child, 'f' focusable, 'F' focused, 'h' hidden, 'd' disabled.
    const char* children;
    int step;
    // Index of the name found, -1 for none.
    int expected;
};

TEST_F(GameFormTest, CycleFocusWalksTheListedNames) {
    // Traces: "fhF" forward leaves index 2, wraps to 0 and stops there. "Fdf" backward leaves 0
    // and wraps to 2. "Fhd" forward skips 1 and 2 and comes back to its start, which counts as
    // finding nothing.
    const CycleCase cases[] = {
        {"none focused, only the last focusable, forward", "hdf", +1, 2},
        {"none focused, only the last focusable, backward", "hdf", -1, 2},
        {"none focused, backward starts at the last", "ff-", -1, 1},
        {"a single listed name, not focused", "f", +1, 0},
        {"from the only focusable control", "Fhd", +1, -1},
        {"from the only focusable control, backward", "-F-", -1, -1},
        {"forward to the next", "Ff", +1, 1},
        {"forward, the others disabled, hidden or missing", "dFh-", +1, -1},
        {"forward wrapping", "fhF", +1, 0},
        {"backward wrapping", "Fdf", -1, 2},
        {"backward to the previous", "ffF", -1, 1},
        {"nothing listed exists", "---", +1, -1},
    };
    const char* const names[] = {"A", "B", "C", "D"};
    for (const CycleCase& c : cases) {
        CountedRef<GameForm> form = makeRef<GameForm>();
        int count = static_cast<int>(std::strlen(c.children));
        for (int i = 0; i < count; ++i) {
            char kind = c.children[i];
            // The name stays in the list passed to cycleFocus, so the walk has to step over a name
            // without a child.
            if (kind == '-')
                continue;
            CountedRef<Widget> child = makeRef<Widget>();
            child->setName(names[i]);
            child->setFlags(kWidgetHidden, kind == 'h');
            child->setFlags(kWidgetDisabled, kind == 'd');
            form->addChildAtBottom(child);
            // Only the focused child is made focusable by hand. The others are left to cycleFocus,
            // which the check after the call depends on.
            if (kind == 'F') {
                child->makeFocusable();
                form->moveFocus(child.get());
            }
        }
        CountedRef<Widget> found = form->cycleFocus(names, count, c.step);
        if (c.expected < 0)
            EXPECT_FALSE(found) << c.what;
        else
            EXPECT_EQ(found ? found->name() : "none", names[c.expected]) << c.what;
        // Hidden and disabled children are included: they are skipped as targets but still made
        // focusable.
        for (const CountedRef<Widget>& child : form->children())
            EXPECT_TRUE(child->hasFlags(kWidgetFocusable))
                << c.what << ": every listed child is made focusable";
    }
    CountedRef<GameForm> form = makeRef<GameForm>();
    // The count decides, not the array: with 0 nothing is found although four names are there.
    EXPECT_FALSE(form->cycleFocus(names, 0, +1));
}

} // namespace
