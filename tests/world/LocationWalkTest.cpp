// The walks over a continent's objects: objects removing themselves or others, objects added meanwhile,
// each object held while its hook runs, and the stop when a hook opens another game form.
#include "game/world/Location.h"

#include <gtest/gtest.h>

#include "game/world/GameForm.h"
#include "tests/world/TestMapObjs.h"

namespace {

// Fixture whose world is a single continent holding A, B and C at indices 0, 1 and 2. A test hangs
// a hook on one of them, starts a walk on the Location, and then compares the log shared by the
// PlainTestObj instances with the order expected. World, that log and the current game form
// outlive a test, so the constructor and destructor reset them.
class LocationWalk : public ::testing::Test {
public:
    LocationWalk() {
        PlainTestObj::log.clear();
        World::instance().assign({m_location});
        for (const char* id : {"A", "B", "C"})
            add(id);
    }
    ~LocationWalk() override {
        World::instance().clear();
        GameForm::setCurrent(nullptr);
    }

    // The reference outlives the local CountedRef because the location holds its own. It dangles
    // once the object is removed and nobody else holds it.
    PlainTestObj& add(const char* id) {
        CountedRef<PlainTestObj> object = makeRef<PlainTestObj>();
        object->setId(id);
        m_location->addObject(object);
        return *object;
    }
    // Indexes the list as it stands now, so a removal shifts what a number means. The cast is
    // unchecked and relies on add() having put only PlainTestObj there.
    PlainTestObj& at(int i) { return static_cast<PlainTestObj&>(*m_location->object(i)); }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (int i = 0; i < m_location->objectCount(); ++i)
            out.push_back(m_location->object(i)->id());
        return out;
    }

    CountedRef<Location> m_location = makeRef<Location>();
};

// A removal moves the later objects down: when B at index 1 removes A, C slides from 2 to 1, and a
// walk that merely counted up would go past it. An object removed before its turn must not be
// called, while one that removes itself has already been logged.
TEST_F(LocationWalk, EveryObjectOnceWhateverTheHooksRemove) {
    struct Case {
        const char* what;
        int hooked;
        std::function<void(LocationWalk&, PlainTestObj&)> hook;
        std::vector<std::string> log;
        std::vector<std::string> left;
    };
    std::vector<Case> cases = {
        {"B removes itself",
         1,
         [](LocationWalk&, PlainTestObj& self) { self.removeFromMap(); },
         {"A moved", "B moved", "C moved"},
         {"A", "C"}},
        {"B removes A, before it",
         1,
         [](LocationWalk& t, PlainTestObj&) { t.m_location->removeObject(&t.at(0)); },
         {"A moved", "B moved", "C moved"},
         {"B", "C"}},
        {"B removes C, after it",
         1,
         [](LocationWalk& t, PlainTestObj&) { t.m_location->removeObject(&t.at(2)); },
         {"A moved", "B moved"},
         {"A", "B"}},
        {"A removes itself",
         0,
         [](LocationWalk&, PlainTestObj& self) { self.removeFromMap(); },
         {"A moved", "B moved", "C moved"},
         {"B", "C"}},
        {"C removes itself",
         2,
         [](LocationWalk&, PlainTestObj& self) { self.removeFromMap(); },
         {"A moved", "B moved", "C moved"},
         {"A", "B"}},
        {"B adds D: met at the end",
         1,
         [](LocationWalk& t, PlainTestObj&) {
             // Only a list of three gets a D, so a second run of the hook would not add another
             // one.
             if (t.m_location->objectCount() == 3)
                 t.add("D");
         },
         {"A moved", "B moved", "C moved", "D moved"},
         {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainTestObj::log.clear();
        // The previous case changed the list, so each case gets a new continent, and World has to
        // be pointed at it again.
        m_location = makeRef<Location>();
        World::instance().assign({m_location});
        for (const char* id : {"A", "B", "C"})
            add(id);
        at(c.hooked).onHook = [&](PlainTestObj& self) { c.hook(*this, self); };
        m_location->notifyHeroMoved();
        EXPECT_EQ(PlainTestObj::log, c.log);
        EXPECT_EQ(ids(), c.left);
    }
}

TEST_F(LocationWalk, AnObjectThatRemovesItselfLivesUntilItsHookReturns) {
    // Starts below the expected minimum, so a hook that never ran fails the check too.
    int countAfterRemoval = -1;
    at(1).onHook = [&](PlainTestObj& self) {
        self.removeFromMap();
        // The location has let go by now, so a count of at least 1 means that the walk itself
        // still holds the object.
        countAfterRemoval = self.refCount();
        self.setId("still here"); // the object is not freed under its own code
    };
    m_location->activateObjects();
    EXPECT_GE(countAfterRemoval, 1);
    EXPECT_EQ(PlainTestObj::log, (std::vector<std::string>{"A activate", "B activate", "C activate"}));
}

TEST_F(LocationWalk, AHookThatOpensAnotherGameFormEndsTheStepWalk) {
    // A form exists before the walk starts, so the hook changes one form for another instead of
    // opening the first.
    CountedRef<GameForm> before = makeRef<GameForm>();
    CountedRef<GameForm> opened;
    // The reference lies outside the hook so that the new form is still alive when the walk looks
    // for a change.
    at(1).onHook = [&](PlainTestObj&) { opened = makeRef<GameForm>(); };
    m_location->notifyHeroMoved();
    EXPECT_EQ(PlainTestObj::log, (std::vector<std::string>{"A moved", "B moved"}));

    // The screen's own build walk is not stopped by forms its objects open.
    PlainTestObj::log.clear();
    // B's hook is still set and opens yet another form here, but C is reached all the same.
    m_location->activateObjects();
    EXPECT_EQ(PlainTestObj::log, (std::vector<std::string>{"A activate", "B activate", "C activate"}));
}

TEST_F(LocationWalk, ObjectQueries) {
    // A and B share a cell, so the query has to choose. The miss at (4, 3) would become a hit if x
    // and y were swapped.
    at(0).setPosition({3, 4});
    at(1).setPosition({3, 4});
    EXPECT_EQ(m_location->objectAt({3, 4}).get(), &at(0)) << "the first in list order";
    EXPECT_FALSE(m_location->objectAt({4, 3}));
    EXPECT_EQ(m_location->findObject("C").get(), &at(2));
    EXPECT_FALSE(m_location->findObject("c"));
    m_location->addTown(m_location->object(2));
    EXPECT_EQ(m_location->townCount(), 1);
    EXPECT_EQ(m_location->findTown("C").get(), &at(2));
    EXPECT_FALSE(m_location->findCastle("C"));
    m_location->removeObject(&at(2));
    EXPECT_EQ(m_location->townCount(), 1) << "the sub-lists keep their objects";
}

} // namespace
