// The castle hall's stack of sub-forms on a small fixture: pushing hides the one below, popping shows
// it again, a change puts the new one in place, leaving the last goes back to the screen the castle
// was entered from; esc and "Exit" of a sub-form, a sub-form freed inside its own handler, and the
// soldier in the hall drawn from the first five units.
#include "game/world/CastleMainForm.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "game/world/CastleScreen.h"
#include "game/world/CastleSubForm.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/DeviceSceneSupport.h"

namespace {

// A sub-form that counts its own life and has an "Exit" button when asked.
class Page : public CastleSubForm {
public:
    Page(int& alive, const char* name, bool withExit) : m_alive(alive) {
        ++m_alive;
        setName(name);
        if (withExit) {
            CountedRef<ButtonText> exit = makeRef<ButtonText>();
            addChildOnTop(exit);
            exit->setName("Exit");
            exit->setBounds({0, 0, 40, 20});
        }
    }
    ~Page() override { --m_alive; }
    // "Exit" goes to the hall, as every sub-form's does.
    bool handleMessage(GuiMessage& message) override {
        if (message.name == "Button" && message.senderName() == "Exit") {
            passToHall(*this, message);
            return true;
        }
        return false;
    }
    void pressExit() {
        GuiMessage press("Button");
        press.sender = findChild("Exit");
        sendGuiMessage(findChild("Exit").get(), this, press);
    }

private:
    int& m_alive;
};

// A castle screen whose hall is built without a form file, with the first page on top.
class TestCastle : public CastleScreen {
public:
    explicit TestCastle(int& alive) : m_alive(alive) {}
    CountedRef<Widget> createForm() override {
        CountedRef<CastleMainForm> hall = makeRef<CastleMainForm>();
        hall->pushSubForm(newSubForm());
        return hall.get();
    }
    CountedRef<Form> newSubForm() override { return makeRef<Page>(m_alive, "first", true).get(); }

private:
    int& m_alive;
};

CountedRef<Widget> plainForm() {
    return makeRef<Form>().get();
}

class CastleMainFormTest : public DeviceSceneTest {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        switchScreen(&map);
        showCastleScreen(castle);
    }
    CastleMainForm& hall() { return dynamic_cast<CastleMainForm&>(*castle.rootForm()); }
    Page& top() { return dynamic_cast<Page&>(*hall().subForms().back()); }
    CountedRef<Page> page(const char* name, bool withExit = true) {
        return makeRef<Page>(alive, name, withExit);
    }
    // The names of the hall's children that are sub-forms, front first.
    std::vector<NarrowString> shown() {
        std::vector<NarrowString> names;
        for (const CountedRef<Widget>& child : hall().children())
            if (dynamic_cast<Page*>(child.get()))
                names.push_back(child->name());
        return names;
    }
    void send(Widget& from, const char* messageName, const CountedRef<Form>& subForm) {
        sendSubForm(from, messageName, subForm);
    }

    int alive = 0;
    FunctionScreen map{plainForm};
    TestCastle castle{alive};
};

TEST_F(CastleMainFormTest, ThePagesStackAndTheLastOneLeavesTheCastle) {
    ASSERT_TRUE(isActiveScreen(&castle));
    EXPECT_EQ(castleReturnScreen(), &map);
    EXPECT_EQ(shown(), std::vector<NarrowString>{"first"});
    send(top(), "NewSubForm", page("second").get());
    EXPECT_EQ(shown(), std::vector<NarrowString>{"second"}) << "only the top is a child";
    EXPECT_EQ(hall().subForms().size(), 2u);
    send(top(), "ChangeSubForm", page("third").get());
    EXPECT_EQ(shown(), std::vector<NarrowString>{"third"});
    EXPECT_EQ(hall().subForms().size(), 2u);
    EXPECT_EQ(alive, 2) << "the changed page is gone";
    top().pressExit();
    EXPECT_EQ(shown(), std::vector<NarrowString>{"first"});
    EXPECT_EQ(alive, 1) << "popped inside its own handler and freed after it";
    top().pressExit();
    EXPECT_TRUE(isActiveScreen(&map)) << "back where the castle was entered";
    platform::headless::runUntilIdle();
    EXPECT_EQ(alive, 0);
}

TEST_F(CastleMainFormTest, EscIsTheExitButtonAndNothingWithoutOne) {
    send(top(), "NewSubForm", page("bare", false).get());
    EXPECT_TRUE(top().onKey(kKeyEsc, true)) << "handled";
    EXPECT_EQ(shown(), std::vector<NarrowString>{"bare"}) << "without an Exit esc changes nothing";
    // Nor does a button press without a sender or from another button.
    GuiMessage anonymous("Button");
    EXPECT_FALSE(hall().handleMessage(anonymous));
    GuiMessage other("Button");
    other.sender = makeRef<ButtonText>();
    other.sender->setName("Other");
    EXPECT_FALSE(hall().handleMessage(other));
    EXPECT_EQ(shown(), std::vector<NarrowString>{"bare"});
    hall().popSubForm();
    EXPECT_FALSE(top().onKey(kKeyEsc, false)) << "only the key going down";
    EXPECT_TRUE(top().onKey(kKeyEsc, true));
    EXPECT_TRUE(isActiveScreen(&map)) << "esc on the first page leaves the castle";
}

TEST_F(CastleMainFormTest, TheHallsSoldierIsDrawnFromTheUnitsThereAre) {
    // One unit: a draw from five would name units the table does not have.
    loadArmyTexts({"Army {\n"
                   "  Sources {\n    Plains { Color = \"FFD9B86A\" }\n  }\n"
                   "  Units {\n    Militia { Index = 0 Source = \"Plains\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 "
                   "Dmg2 = 1 Pay = 1 Cost = 1 }\n  }\n"
                   "}\n"});
    for (int i = 0; i < 20; ++i) {
        CountedRef<CastleMainForm> form = makeRef<CastleMainForm>();
        CountedRef<Animation> warrior = makeRef<Animation>();
        form->addChildOnTop(warrior);
        warrior->setName("Warrior");
        form->onLoaded();
        ASSERT_TRUE(warrior->clip());
        EXPECT_EQ(warrior->clip()->frameCount(), 4) << "the militia's four frames";
    }
    clearArmyDefs();
    CountedRef<CastleMainForm> form = makeRef<CastleMainForm>();
    CountedRef<Animation> warrior = makeRef<Animation>();
    form->addChildOnTop(warrior);
    warrior->setName("Warrior");
    form->onLoaded();
    EXPECT_FALSE(warrior->clip()) << "no units, no soldier";
    resetAnimations();
}

} // namespace
