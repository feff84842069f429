// The time the hero's steps take on a fixture grid: a step on foot, one onto slow ground, one refused,
// a step at sea or in the air over slow ground, and the journey to another continent.
#include "game/world/TimeSystem.h"

#include "tests/world/HeroWorld.h"

namespace {

class TimeHeroStep : public HeroTest {
protected:
    // Four steps a day, seven days a week, 30 days left (the week ends at 28); the hero at (20, 20)
    // on grass, with marsh to the east and forest to the west.
    MainHero& startHero() {
        load("Rules {\nStepsPerDay = 4\nDaysPerWeek = 7\n}\n", 2);
        time().loadRules();
        time().setDaysLeft(30);
        MainHero& hero = newHero();
        hero.moveToContinent(0, {20, 20});
        setCell(0, {21, 20}, kMarsh);
        setCell(0, {19, 20}, kForest);
        return hero;
    }
    void TearDown() override {
        time() = TimeSystem();
        HeroTest::TearDown();
    }
    static TimeSystem& time() { return TimeSystem::instance(); }
};

TEST_F(TimeHeroStep, StepsOnFootCountAndSlowGroundTakesTheDay) {
    MainHero& hero = startHero();
    hero.moveTo({20, 21});
    EXPECT_EQ(time().stepsToday(), 1);
    hero.moveTo({19, 20});
    EXPECT_EQ(time().stepsToday(), 1) << "the forest refuses the step: no time";
    hero.moveTo({21, 20});
    EXPECT_EQ(time().stepsToday(), 0);
    EXPECT_EQ(time().daysLeft(), 29);
}

TEST_F(TimeHeroStep, SlowGroundIsNotSlowInTheAir) {
    MainHero& hero = startHero();
    hero.setTravelMode(TravelMode::Fly);
    hero.moveTo({21, 20});
    EXPECT_EQ(time().stepsToday(), 1);
    EXPECT_EQ(time().daysLeft(), 30);
}

TEST_F(TimeHeroStep, TheJourneyToAnotherContinentTakesTheRestOfTheWeek) {
    MainHero& hero = startHero();
    hero.moveTo({20, 21});
    hero.travelToContinent(1);
    EXPECT_EQ(time().daysLeft(), 28);
    EXPECT_EQ(time().week(), 1);
    EXPECT_EQ(time().stepsToday(), 0);
}

} // namespace
