// The contract forms on the default data set's forms, over a game form on the headless device: the
// choice of the five cheapest villains at large, its preselection, wrapping and buttons, and the
// contract information with the box shown without a contract.
#include <algorithm>

#include "engine/graphics/AnimationTable.h"
#include "engine/gui/Animation.h"
#include "engine/gui/TextView.h"
#include "game/world/ContractInfoForm.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/SelectContractForm.h"
#include "game/world/VillainRegistry.h"
#include "platform/Messages.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/DeviceSceneSupport.h"

namespace {

// Seven villains of the fixture roster, numbered 1 to 7, with these rewards.
std::string villainsText(const std::vector<int>& rewards) {
    // Villain numbers are the index plus one, so rewards[0] belongs to villain 1. Each gets an
    // army, because a villain without one counts as captured in the tests below.
    std::string text = "Villains {\n";
    for (size_t i = 0; i < rewards.size(); ++i)
        text += "  " + std::to_string(i + 1) + " { Reward = " + std::to_string(rewards[i]) +
                " Army = \"Peasants:5\" Continent = \"A\" }\n";
    return text + "}\n";
}

// Sorted by reward these give villains 2 (100), 6 (200), 4 (300), 1 (500), 7 (600), then 5 (700)
// and 3 (900), which fall outside the five offered. The tests below count on that order: position
// 0 is villain 2 and position 4 is villain 7, so changing a reward moves their expected values.
const std::vector<int> kRewards = {500, 100, 900, 300, 700, 200, 600};

// Builds the town's root form without children, so the front child found later is the pop-up a
// test opened.
CountedRef<Widget> buildTown() {
    CountedRef<GameForm> form = makeRef<GameForm>();
    form->setBounds({0, 0, 320, 240});
    return form.get();
}

class ContractFormsTest : public DeviceSceneTest {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        defineVillains(kRewards);
        MainHero::instance() = MainHero();
        switchScreen(&town);
    }
    void TearDown() override {
        // The screen is a member of this fixture, so it is taken off before the fixture and the
        // device under it go away.
        switchScreen(nullptr);
        VillainRegistry::instance().clear();
        MainHero::instance() = MainHero();
        clearArmyDefs();
        resetAnimations();
        DeviceSceneTest::TearDown();
    }

    void defineVillains(const std::vector<int>& rewards) {
        loadRoster(villainsText(rewards));
        VillainRegistry::instance().loadDefinitions();
    }
    Container& townForm() { return dynamic_cast<Container&>(*town.rootForm()); }
    // The pop-up of that class on top of the town form, or null.
    template <typename T> T* shown() { return frontPopup<T>(town); }

    // The contract choice opened over the town form; the form holds it.
    SelectContractForm* openChoice() {
        // The reference made here ends with the statement, so the pointer returned is good only
        // while the town form keeps the choice: do not use it after a button or esc has closed it.
        makeRef<SelectContractForm>()->open(townForm());
        step();
        return shown<SelectContractForm>();
    }
    static WideString infoOf(Form& form, const char* child) {
        // The cast is unchecked: the child must exist and be a TextView.
        return static_cast<TextView&>(*form.findChild(child)).text();
    }
    // The frames of the portrait that "View" plays; 0 for none.
    static int portraitFrames(Form& form) {
        const CountedRef<AnimationClip>& clip = static_cast<Animation&>(*form.findChild("View")).clip();
        return clip ? clip->frameCount() : 0;
    }
    // The name of the villain shown, the first line of the description.
    static WideString shownName(Form& form) {
        const WideString info = infoOf(form, "Info1");
        return info.substr(0, info.find(u'\n'));
    }
    static WideString nameOf(int number) { return VillainRegistry::instance().find(number)->displayName(); }
    void press(const char* button) { pressButton(town, button); }

    LandscapeSink landscape;
    FunctionScreen town{buildTown};
};

TEST_F(ContractFormsTest, TheFiveCheapestVillainsAtLargeAreOfferedByReward) {
    struct Case {
        const char* what;
        std::vector<int> rewards;
        std::vector<int> captured;
        std::vector<int> offered;
    };
    // With villains 2 and 4 captured, exactly five of the seven remain, so 5 and 3 move up into
    // the offer. Rewards of 300, 100, 300, 100 tie villains 2 and 4 and villains 1 and 3; in each
    // pair the lower number goes first.
    const Case cases[] = {
        {"seven at large", kRewards, {}, {2, 6, 4, 1, 7}},
        {"a captured villain is not offered", kRewards, {2, 4}, {6, 1, 7, 5, 3}},
        {"equal rewards by number", {300, 100, 300, 100}, {}, {2, 4, 1, 3}},
        {"nobody at large", {100, 200}, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defineVillains(c.rewards);
        // Taking a villain's army away is what makes him captured here.
        for (int number : c.captured)
            VillainRegistry::instance().find(number)->setArmy(nullptr);
        EXPECT_EQ(offeredVillains(), c.offered);
    }
}

// The offer is 2, 6, 4, 1, 7, so contract 4 opens at position 2 and contract 7 at position 4. A
// contract on a villain not offered, or none (-1), opens at position 0.
TEST_F(ContractFormsTest, TheContractHeldIsShownFirstWhenItsVillainIsOffered) {
    struct Case {
        int contract;
        int current;
    };
    // Villain 4 (300) is third of the five; villain 3 (900) is not offered.
    for (Case c : {Case{4, 2}, Case{3, 0}, Case{-1, 0}, Case{7, 4}}) {
        SCOPED_TRACE(c.contract);
        MainHero::instance().setContract(c.contract);
        SelectContractForm* choice = openChoice();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->current(), c.current);
        const CountedRef<Villain> villain =
            VillainRegistry::instance().find(choice->numbers()[size_t(c.current)]);
        EXPECT_EQ(portraitFrames(*choice), 4);
        EXPECT_EQ(infoOf(*choice, "Info1"), villainInfoText(*villain));
        EXPECT_EQ(infoOf(*choice, "Info2"), villainFeaturesText(*villain));
        platform::headless::pressKey(VK_ESCAPE);
        step();
        EXPECT_FALSE(shown<SelectContractForm>());
    }
}

TEST_F(ContractFormsTest, NextAndPrevWrapAtBothEnds) {
    SelectContractForm* choice = openChoice();
    ASSERT_TRUE(choice);
    for (const char* caption : {"Prev", "OK", "Next", "Cancel"}) {
        ASSERT_TRUE(choice->findChild(caption)) << caption;
        EXPECT_EQ(choice->findChild(caption)->text(), translate(caption));
        EXPECT_TRUE(choice->findChild(caption)->isEnabled()) << caption;
    }
    // No contract is held, so the choice opened at position 0.
    press("Prev");
    EXPECT_EQ(choice->current(), 4) << "before the first comes the last";
    EXPECT_EQ(shownName(*choice), nameOf(7));
    press("Next");
    EXPECT_EQ(choice->current(), 0) << "after the last comes the first";
    EXPECT_EQ(shownName(*choice), nameOf(2));
    press("Next");
    press("Next");
    EXPECT_EQ(choice->current(), 2);
    EXPECT_EQ(shownName(*choice), nameOf(4));
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("contract-choice.png")));
}

TEST_F(ContractFormsTest, OkTakesTheContractShownCancelDropsItEscKeepsIt) {
    struct Case {
        const char* leave;
        int held;
        int after;
    };
    // The choice shows villain 6 (the second) before it is left.
    const Case cases[] = {{"OK", -1, 6}, {"OK", 3, 6}, {"Cancel", 3, -1}, {"esc", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        // Neither -1 nor 3 is among the villains offered, so each round opens at position 0 and
        // one "Next" reaches villain 6. A held contract from the offer would shift the start and
        // with it the expected 6.
        MainHero::instance().setContract(c.held);
        ASSERT_TRUE(openChoice());
        press("Next");
        // Converted to NarrowString so that the texts are compared; two char pointers would
        // compare addresses.
        if (NarrowString(c.leave) == "esc") {
            platform::headless::pressKey(VK_ESCAPE);
            step();
        } else {
            press(c.leave);
        }
        EXPECT_FALSE(shown<SelectContractForm>()) << "the choice closed";
        EXPECT_EQ(MainHero::instance().contract(), c.after);
    }
}

TEST_F(ContractFormsTest, WithNobodyAtLargeOnlyCancelIsEnabledAndOkDoesNothing) {
    for (int i = 0; i < VillainRegistry::instance().count(); ++i)
        VillainRegistry::instance().at(i)->setArmy(nullptr);
    // A contract is set so that a change made by the disabled buttons would show. Villain 5 has no
    // army any more, yet the contract on him stays until "Cancel".
    MainHero::instance().setContract(5);
    SelectContractForm* choice = openChoice();
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->numbers().empty());
    for (const char* button : {"Prev", "OK", "Next"})
        EXPECT_FALSE(choice->findChild(button)->isEnabled()) << button;
    EXPECT_TRUE(choice->findChild("Cancel")->isEnabled());
    EXPECT_EQ(portraitFrames(*choice), 0);
    // A press that arrives all the same takes no contract and leaves the choice open.
    for (const char* button : {"OK", "Next", "Prev"}) {
        // The message goes straight to the form, past the disabled buttons, with the button as its
        // sender. With numbers() empty there is no villain to take or step to, so the form must
        // report the message as handled and do nothing else.
        GuiMessage message("Button");
        message.sender = choice->findChild(button);
        EXPECT_TRUE(choice->handleMessage(message)) << button;
    }
    EXPECT_TRUE(shown<SelectContractForm>());
    EXPECT_EQ(MainHero::instance().contract(), 5);
    press("Cancel");
    EXPECT_FALSE(shown<SelectContractForm>());
    EXPECT_EQ(MainHero::instance().contract(), -1);
}

TEST_F(ContractFormsTest, WithoutAContractTheIconsActionIsABoxWithCancelAlone) {
    // SetUp gave a fresh hero, who holds no contract, so the same call that shows a villain in the
    // next test opens a box here.
    showContractInfo();
    step();
    InfoBox* box = shown<InfoBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(static_cast<TextView&>(*box->findChild("StaticText")).text(),
              translate("No contract selected"));
    EXPECT_TRUE(box->findChild("Cancel"));
    EXPECT_EQ(box->children().size(), 3u) << "text, picture and one button";
    press("Cancel");
    EXPECT_FALSE(shown<MessageBoxForm>());
}

TEST_F(ContractFormsTest, TheContractInformationShowsTheVillainUnderContract) {
    MainHero::instance().setContract(4);
    showContractInfo();
    step();
    ContractInfoForm* info = shown<ContractInfoForm>();
    ASSERT_TRUE(info);
    const CountedRef<Villain> villain = VillainRegistry::instance().find(4);
    EXPECT_EQ(portraitFrames(*info), 4);
    EXPECT_EQ(infoOf(*info, "Info1"), villainInfoText(*villain));
    EXPECT_EQ(infoOf(*info, "Info2"), villainFeaturesText(*villain));
    EXPECT_EQ(info->findChild("OK")->text(), translate("OK"));
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("contract-info.png")));
    // The information form leaves the contract alone: after "OK" it is still 4, unlike "OK" in the
    // choice, which sets it.
    press("OK");
    EXPECT_FALSE(shown<ContractInfoForm>());
    EXPECT_EQ(MainHero::instance().contract(), 4);

    showContractInfo();
    step();
    platform::headless::pressKey(VK_ESCAPE);
    step();
    EXPECT_FALSE(shown<ContractInfoForm>()) << "esc closes it too";
}

TEST_F(ContractFormsTest, AContractOnAVillainTheGameLacksIsFatal) {
    // setContract() takes the number although the roster ends at 7, so the error comes when the
    // information is asked for.
    MainHero::instance().setContract(42);
    EXPECT_FATAL(showContractInfo(), "Invalid number of Villain = 42");
}

} // namespace
