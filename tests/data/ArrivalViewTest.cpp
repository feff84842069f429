// The continents of the default data set as a new game builds them from build/device: each arrival cell
// is water beside land, and the 5 x 5 view around it, drawn cell by cell, is saved as a picture.
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "game/world/Location.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "tests/data/DeviceFixture.h"
#include "tests/support/FatalCatcher.h"

namespace {

constexpr int kCell = 48;
constexpr int kView = 5 * kCell;

// The adventure screen's view: map row y0 at the bottom, the centre cell in the middle.
class CellView : public Drawable {
public:
    CellView(const Location& location, Point centre) : m_location(location), m_centre(centre) {}
    void draw() override {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                m_location.drawCell({m_centre.x - 2 + j, m_centre.y - 2 + i}, {j * kCell, (4 - i) * kCell});
    }

private:
    const Location& m_location;
    Point m_centre;
};

// A screen of the view's size, so that the saved picture is the view alone.
class ArrivalViews : public DeviceFixture {
protected:
    ArrivalViews() : DeviceFixture(Size{kView, kView}) {}

    void SetUp() override {
        DeviceFixture::SetUp();
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        parseConfig(&createRootDispatcher(), config);
        loadArmyDefs();
        TerrainTable::instance().load();
        // Towns without a spell of their own draw one.
        SpellSystem::instance().load();
    }
    // The distinct pixel values on the screen.
    size_t screenColours() const {
        SurfaceDescriptor d = renderer->screen()->describe();
        std::set<WORD> colours;
        for (int y = 0; y < kView; ++y)
            for (int x = 0; x < kView; ++x) {
                WORD p = 0;
                std::memcpy(&p, d.pixel(x, y), sizeof p);
                colours.insert(p);
            }
        return colours.size();
    }
    void TearDown() override {
        World::instance().clear();
        SpellSystem::instance().clear();
        TerrainTable::instance().reset();
        clearArmyDefs();
        releaseRootDispatcher();
        DeviceFixture::TearDown();
    }
};

TEST_F(ArrivalViews, EveryContinentIsReachedByBoatBesideItsCoast) {
    EXPECT_NO_FATAL(World::instance().load());
    World& world = World::instance();
    ASSERT_EQ(world.count(), 4);
    const char* const ids[] = {"Vaelmark", "Sorrowen", "Ithquar", "Durmholt"};
    for (int i = 0; i < world.count(); ++i) {
        const Location& location = *world.location(i);
        SCOPED_TRACE(location.id());
        EXPECT_EQ(location.id(), ids[i]);
        Point arrival = location.arrival();
        EXPECT_TRUE(location.terrainFlags(arrival).flags & kTerrainSwim) << "a boat arrives on water";
        int land = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                land += (location.terrainFlags({arrival.x + dx, arrival.y + dy}).flags & kTerrainWalk) != 0;
        EXPECT_GT(land, 0) << "the hero steps ashore from the arrival cell";

        renderFrame(CountedRef<Drawable>(new CellView(location, arrival)));
        EXPECT_GT(screenColours(), 8u) << "the view shows terrain pictures";
        savePicture("arrival-" + location.id() + ".png");
    }
}

} // namespace
