// The week's end as the player meets it on the default data set: the week's box, the report with its
// budget, its OK, and the search for the sceptre that wins, misses or runs out of days.
#include "game/world/WeekReportForm.h"

#include "engine/core/LanguageTable.h"
#include "engine/gui/TextView.h"
#include "game/world/Search.h"
#include "game/world/WeekStartBox.h"
#include "game/world/WorldSeams.h"
#include "platform/Crt.h"
#include "tests/world/DeviceSceneSupport.h"
#include "tests/world/TimeTestSupport.h"

namespace {

// A game form standing in for the adventure screen: it logs the messages the time system sends it.
class CampForm : public GameForm {
public:
    bool handleMessage(GuiMessage& message) override {
        heard.push_back(message.name);
        return GameForm::handleMessage(message);
    }
    static std::vector<std::string> heard;
};
std::vector<std::string> CampForm::heard;

CountedRef<Widget> buildCamp() {
    CountedRef<CampForm> form = makeRef<CampForm>();
    form->setBounds({0, 0, 320, 240});
    return form;
}

class WeekReportTest : public DeviceSceneTest, public TimeFixture {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        CampForm::heard.clear();
        switchScreen(&camp);
    }
    // A hero of ample leadership on continent 0, away from the sceptre, with that army and gold.
    void startHero(const std::string& army, int gold) {
        setArmy(army);
        hero().setGold(gold);
        hero().addLeadership(10000);
        installHeroLeadership();
        hero().moveToContinent(0, {5, 5});
    }
    Container& form() const { return dynamic_cast<Container&>(*camp.rootForm()); }
    // The front pop-up of the camp, when it is of that class.
    template <typename T> T* front() const { return frontPopup<T>(camp); }
    WideString textOf(Container& box, const char* child) const { return box.findChild(child)->text(); }
    WideString boxText() const {
        auto* box = front<MessageBoxForm>();
        return box ? box->findChild("StaticText")->text() : WideString();
    }
    // Presses a button of the front pop-up with the pen.
    void press(const char* button) { pressButton(camp, button); }

    LandscapeSink landscape;
    FunctionScreen camp{buildCamp};
};

TEST_F(WeekReportTest, TheWeeksBoxOpensTheReportAndItsBalanceAddsUp) {
    loadRules(4, 7, 8);
    startHero("Wights:6,Peasants:50,Archers:10", 100);
    crt::srand(2);
    time().endWeekNow();
    step();
    ASSERT_TRUE(front<WeekStartBox>());
    const WideString unit = translate(time().unitOfWeek());
    EXPECT_EQ(boxText(),
              u"Week #1: the week of the " + unit + u"\nAll dwellings of the " + unit + u" are full again.");
    press("Continue");
    auto* report = front<WeekReportForm>();
    ASSERT_TRUE(report);
    EXPECT_FALSE(front<WeekStartBox>());
    EXPECT_EQ(textOf(*report, "Budget"), u"Budget for week #1");
    const char16_t* labels[] = {u"On hand", u"Payment", u"Boat", u"Army", u"Balance"};
    const char16_t* values[] = {u"100", u"0", u"0", u"-90", u"10"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(textOf(*report, formatString("SField%d", i).c_str()), labels[i]);
        EXPECT_EQ(textOf(*report, formatString("Field%d", i).c_str()), values[i]);
    }
    EXPECT_EQ(textOf(*report, "Army"), u"Army");
    const char16_t* lines[][2] = {
        {u"Wights", u"60"}, {u"Archers", u"30"}, {u"Peasants", u"Left"}, {u"", u""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(textOf(*report, formatString("Army%d", i).c_str()), lines[i][0]) << i;
        EXPECT_EQ(textOf(*report, formatString("NArmy%d", i).c_str()), lines[i][1]) << i;
    }
    EXPECT_EQ(hero().gold(), 10);
    EXPECT_EQ(hero().army()->toText(), "Wights:6,Archers:10");
    step();
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("week-report.png")));

    press("OK");
    EXPECT_FALSE(front<WeekReportForm>());
    EXPECT_EQ(CampForm::heard, std::vector<std::string>{"UpdateTimeInfo"});
    EXPECT_TRUE(form().children().empty()) << "no squad out of control, no box";
}

TEST_F(WeekReportTest, ARentedBoatIsPaidBeforeTheArmy) {
    loadRules(4, 7, 30);
    startHero("Archers:20", 500);
    hero().setBoatRent(450);
    hero().setBoat(makeRef<WeeklyTestObj>());
    time().endWeekNow();
    press("Continue");
    auto* report = front<WeekReportForm>();
    ASSERT_TRUE(report);
    EXPECT_EQ(textOf(*report, "Field2"), u"-450");
    EXPECT_EQ(textOf(*report, "NArmy0"), u"Left");
    EXPECT_EQ(hero().gold(), 50);
    hero().setBoat(nullptr);
}

TEST_F(WeekReportTest, AReportThatLeavesNoArmyDisgracesTheHeroAndEndsTheSearch) {
    loadRules(4, 7, 30);
    startHero("Wights:6", 0);
    searchState() = {true, 4};
    time().endWeekNow();
    press("Continue");
    EXPECT_EQ(hero().army()->squadCount(), 0);
    press("OK");
    EXPECT_FALSE(searchState().active);
    EXPECT_EQ(hero().army()->toText(), "Peasants:20");
    EXPECT_EQ(hero().continent(), 0);
    EXPECT_EQ(boxText(), translate("Disgraced"));
    EXPECT_EQ(time().daysLeft(), 28) << "the search did not go on";
}

TEST_F(WeekReportTest, TheSearchIsAskedForOnFootOnlyAndNoSearchesNothing) {
    loadRules(4, 7, 30);
    startHero("Archers:1", 100);
    hero().setTravelMode(TravelMode::Fly);
    confirmSearch();
    EXPECT_TRUE(form().children().empty());
    hero().setTravelMode(TravelMode::Land);
    confirmSearch();
    ASSERT_TRUE(front<SearchConfirmBox>());
    EXPECT_EQ(boxText(), translate("Search..."));
    press("No");
    EXPECT_TRUE(form().children().empty());
    EXPECT_FALSE(searchState().active);
    EXPECT_EQ(time().daysLeft(), 30);
}

TEST_F(WeekReportTest, ASearchThatMissesTakesItsDaysAndEndsItsWeekWhenTheBoxCloses) {
    // Three days to the week's end: three days, then the next whole week.
    loadRules(4, 7, 38);
    startHero("Archers:1", 1000);
    time().countStep(false);
    time().addTimeStop(5);
    confirmSearch();
    press("Yes");
    EXPECT_TRUE(searchState().active);
    EXPECT_EQ(searchState().days, 7);
    EXPECT_EQ(time().daysLeft(), 35);
    EXPECT_EQ(time().week(), 1);
    EXPECT_EQ(time().stepsToday(), 0);
    EXPECT_EQ(time().timeStop(), 0);
    press("Continue");
    press("OK");
    EXPECT_FALSE(searchState().active);
    EXPECT_EQ(boxText(), translate("Your search of this area has revealed nothing."));
    EXPECT_EQ(time().daysLeft(), 28);
    EXPECT_EQ(time().week(), 1) << "the week of the last days ends when the box closes";
    const size_t weeks = WeeklyTestObj::log.size();
    press("Continue");
    EXPECT_EQ(time().week(), 2);
    EXPECT_EQ(WeeklyTestObj::log.size(), weeks + 4);
    ASSERT_TRUE(front<WeekStartBox>());
    press("Continue");
    press("OK");
    EXPECT_TRUE(form().children().empty());
    EXPECT_EQ(time().daysLeft(), 28);
    EXPECT_EQ(gameEnds().won, 0);
}

TEST_F(WeekReportTest, ASearchOnTheSceptresCellWinsWithoutTakingItsLastDays) {
    loadRules(4, 7, 38);
    startHero("Archers:1", 1000);
    hero().moveToContinent(hero().sceptreContinent(), hero().sceptreCell());
    startSearch();
    press("Continue");
    press("OK");
    EXPECT_EQ(gameEnds().won, 1);
    EXPECT_EQ(time().daysLeft(), 35);
    EXPECT_TRUE(form().children().empty());
}

TEST_F(WeekReportTest, ASearchThatMissesOnTheLastDaysLosesWhenItsBoxCloses) {
    loadRules(4, 7, 10);
    startHero("Archers:1", 1000);
    startSearch();
    press("Continue");
    press("OK");
    EXPECT_EQ(time().daysLeft(), 0);
    EXPECT_EQ(gameEnds().lost, 0);
    press("Continue");
    EXPECT_EQ(gameEnds().lost, 1);
    EXPECT_TRUE(form().children().empty());
}

// The fail screen of the test: the game's end switches away from the camp.
FunctionScreen* s_failScreen = nullptr;

void switchToFail() {
    ++gameEnds().lost;
    switchScreen(s_failScreen);
}

TEST_F(WeekReportTest, AReportWhoseOkContinuesASearchIntoTheLostGame) {
    FunctionScreen fail{[] {
        CountedRef<GameForm> form = makeRef<GameForm>();
        form->setBounds({0, 0, 320, 240});
        return CountedRef<Widget>(form.get());
    }};
    s_failScreen = &fail;
    worldSeams().showFailScreen = switchToFail;
    // One day to the week's end: the search needs nine more days, and after the next week none is left.
    loadRules(4, 7, 8);
    startHero("Archers:1", 1000);
    startSearch();
    EXPECT_EQ(time().daysLeft(), 7);
    press("Continue");
    // Nothing but the camp holds the report: the switch releases it while its OK is handled.
    ASSERT_TRUE(front<WeekReportForm>());
    press("OK");
    EXPECT_EQ(gameEnds().lost, 1);
    EXPECT_EQ(time().daysLeft(), 0);
    EXPECT_TRUE(searchState().active) << "two days were still to search";
    EXPECT_EQ(camp.rootForm(), nullptr);
    step();
    EXPECT_EQ(fail.builds, 1);
    switchScreen(nullptr);
    s_failScreen = nullptr;
}

} // namespace
