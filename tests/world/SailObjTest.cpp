// The hero's boat: boarding it is no step, its picture hides while the hero sails, and its record
// marks the hero's boat.
#include "game/world/SailObj.h"

#include "engine/core/MemoryStream.h"
#include "game/world/SaveChunk.h"
#include "game/world/SavedGame.h"
#include "game/world/StreamStrings.h"
#include "game/world/TimeSystem.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"

namespace {

// A pixel of this colour means the boat was drawn there, so nothing else in the frame may use it.
constexpr DWORD kBoatGreen = 0x07E0;

// Counts the step hooks of the continent.
class StepWatcher : public MapObj {
public:
    // Borrows the boat's factory. The watcher is not saved or read here, so its kind does not
    // matter.
    const MapObjFactory& factory() const override { return findMapObjFactory("Sail"); }
    bool visit() override { return false; }
    void onHeroMoved() override { ++steps; }
    int steps = 0;
};

// Draws the boat at (10, 20) in a frame.
class BoatPicture : public Widget {
public:
    // Holds a plain reference, so the boat has to outlive the picture.
    explicit BoatPicture(SailObj& boat) : m_boat(boat) {}
    void draw() override { m_boat.draw({10, 20}); }

private:
    SailObj& m_boat;
};

class Boat : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        loadSites("Rules { StepsPerDay = 3 DaysPerWeek = 7 }");
        // The rules are taken from the configuration, so this has to follow loadSites.
        TimeSystem::instance().loadRules();
        TimeSystem::instance().setDaysLeft(100);
    }
    void TearDown() override {
        // The time system is shared by the whole program; a fresh one keeps these rules and days
        // out of later tests.
        TimeSystem::instance() = TimeSystem();
        SiteTest::TearDown();
    }

    // Returns the record rewound, ready to be read from its first byte.
    static CountedRef<MemoryStream> saved(MapObj& object) {
        CountedRef<MemoryStream> stream = makeRef<MemoryStream>();
        object.save(*stream);
        stream->seek(0);
        return stream;
    }
};

TEST_F(Boat, WalkingOntoTheBoatBoardsItWithoutAStep) {
    MainHero& hero = MainHero::instance();
    continent(0).grid()->setTerrain({6, 5}, 0);
    hero.moveToContinent(0, {5, 5});
    hero.createBoat({6, 5});
    ASSERT_TRUE(hero.hasBoat());
    EXPECT_EQ(continent(0).objectAt({6, 5}), hero.boat());
    // The watcher stands far from the hero, since the hook goes to the continent's objects
    // wherever they are.
    CountedRef<StepWatcher> watcher = put<StepWatcher>({30, 30});
    hero.moveTo({6, 5});
    EXPECT_EQ(hero.position(), (Point{6, 5}));
    EXPECT_EQ(hero.travelMode(), TravelMode::Water);
    // Boarding moves the hero and switches him to water, yet it calls no hook and uses no time.
    EXPECT_EQ(watcher->steps, 0);
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 0);
    EXPECT_EQ(TimeSystem::instance().daysLeft(), 100);
    // At sea the boat goes along, and that is a step.
    continent(0).grid()->setTerrain({7, 5}, 0);
    hero.moveTo({7, 5});
    EXPECT_EQ(hero.boat()->position(), (Point{7, 5}));
    EXPECT_EQ(watcher->steps, 1);
    // One step of the three in a day, counted for the sail and not for the boarding before it.
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 1);
    EXPECT_EQ(hero.boat()->overviewColor(), 0xFFFFFF00u);
}

TEST_F(Boat, ThePictureHidesWhileTheHeroSails) {
    putPicture("Img\\Main\\sail.Layer 1", 48, 48);
    // This boat is not made the hero's. The picture depends on his way of travelling alone, not on
    // who owns the boat.
    CountedRef<SailObj> boat = put<SailObj>({6, 5});
    CountedRef<BoatPicture> picture = makeRef<BoatPicture>(*boat);
    MainHero& hero = MainHero::instance();
    // At sea first: a frame draws over the last one.
    for (TravelMode mode : {TravelMode::Water, TravelMode::Land, TravelMode::Fly}) {
        hero.setTravelMode(mode);
        render(picture);
        // Pictures stand one column right of their point.
        EXPECT_EQ(pixel(11 + 24, 20 + 24) == kBoatGreen, mode != TravelMode::Water) << int(mode);
    }
}

TEST_F(Boat, TheRecordMarksTheHerosBoatForTheHeroUnderLoad) {
    MainHero& hero = MainHero::instance();
    hero.moveToContinent(0, {5, 5});
    hero.createBoat({6, 5});
    CountedRef<SailObj> other = put<SailObj>({9, 9});
    CountedRef<MemoryStream> mine = saved(*hero.boat());
    CountedRef<MemoryStream> notMine = saved(*other);
    // Version byte, length and letters of "Sail", length of an empty string, two coordinates and
    // the flag: 18 bytes.
    EXPECT_EQ(mine->size(), 1 + 2 + 4 + 2 + 8 + 1u);

    // Without a boat of his own, the hero shows which of the two records gives him one. The other
    // boat's record is read first and must leave him without.
    hero.setBoat(nullptr);
    CountedRef<MapObj> readOther = readMapObj(*notMine, continent(0));
    EXPECT_FALSE(hero.hasBoat());
    CountedRef<MapObj> readMine = readMapObj(*mine, continent(0));
    EXPECT_EQ(hero.boat(), readMine);
    EXPECT_EQ(readMine->position(), (Point{6, 5}));
    EXPECT_EQ(mine->tell(), mine->size());

    // The flag is the last byte. Values other than 0 and 1 are refused.
    mine->seek(mine->size() - 1);
    const std::uint8_t two = 2;
    mine->write(&two, 1);
    mine->seek(0);
    EXPECT_FATAL(readMapObj(*mine, continent(0)), "Invalid  format or save corrupted: Invalid boat flag");
}

} // namespace
