// The world's seams: nothing happens until a library sets them, then the calls reach it.
#include "game/world/WorldSeams.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/Screen.h"

namespace {

// Checks that the world's free functions pass through the shared worldSeams() table: with an empty
// table the calls do nothing or give null, and once lambdas are set, arguments and results go
// through unchanged.
std::vector<bool> s_overviewCalls;
class MapScreen : public Screen {
public:
    CountedRef<Widget> createForm() override { return nullptr; }
};
MapScreen s_mapScreen;

TEST(WorldSeams, CallsReachTheSeamOnceSet) {
    // The table outlives this test, so its entries are put back at the end.
    WorldSeams saved = worldSeams();
    worldSeams() = {};
    showOverviewMap(false);
    EXPECT_EQ(adventureScreen(), nullptr);

    worldSeams().showOverviewMap = [](bool hide) { s_overviewCalls.push_back(hide); };
    worldSeams().adventureScreen = [] { return static_cast<Screen*>(&s_mapScreen); };
    showOverviewMap(false);
    showOverviewMap(true);
    EXPECT_EQ(s_overviewCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(adventureScreen(), &s_mapScreen);
    worldSeams() = saved;
}

} // namespace
