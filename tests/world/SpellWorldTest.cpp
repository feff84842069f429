// The spell system over the world: the spread of spells over the towns of every continent, and the
// notice for a hero who cannot cast spells, naming the spell teacher's cell.
#include <gtest/gtest.h>

#include "engine/core/ConfigParser.h"
#include "engine/gui/TextView.h"
#include "game/world/Location.h"
#include "game/world/SpellSystem.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/LanguageText.h"
#include "tests/world/MessageBoxTestSupport.h"
#include "tests/world/TestMapObjs.h"

namespace {

// A town as the spread sees it: a map object that sells one spell.
class StandInTown : public MapObj, public SpellSeller {
public:
    const MapObjFactory& factory() const override { return plainTestFactory(); }
    bool visit() override { return true; }
    const NarrowString& soldSpell() const override { return m_spell; }
    void setSpell(const NarrowString& id) override { m_spell = id; }

    NarrowString m_spell;
};

// The Adventure block is empty but has to be there, because load() is fatal without it.
void loadSpells(const NarrowString& combat) {
    RootDispatcher& root = createRootDispatcher();
    ReadBuffer buffer = bufferFromText("Spells {\nCombat {\n" + combat + "\n}\nAdventure {\n}\n}\n");
    parseConfig(&root, buffer);
    SpellSystem::instance().load();
}

// Builds a small world of towns and keeps its own references to them, so a test can read what they
// sell after the spread.
class SpellWorld : public ::testing::Test {
protected:
    // The cleanup sits in the destructor, whose body runs before m_towns is destroyed, so the
    // towns are still referenced while the world lets go of them.
    ~SpellWorld() override {
        World::instance().clear();
        SpellSystem::instance().clear();
        releaseRootDispatcher();
    }
    // Continents of towns, each town named by its continent and place and selling `spell`.
    void buildWorld(const std::vector<std::vector<const char*>>& spells) {
        LocationList continents;
        for (size_t c = 0; c < spells.size(); ++c) {
            CountedRef<Location> continent = makeRef<Location>();
            for (size_t t = 0; t < spells[c].size(); ++t) {
                CountedRef<StandInTown> town = makeRef<StandInTown>();
                // The id is continent then place, both from 0: the second town of the second
                // continent is T11. One digit each keeps the ids unambiguous.
                town->setId("T" + std::to_string(c) + std::to_string(t));
                town->setSpell(spells[c][t]);
                // A town is entered twice, among the continent's objects and among its towns.
                continent->addObject(town);
                continent->addTown(town);
                m_towns.push_back(town);
            }
            continents.push_back(continent);
        }
        World::instance().assign(continents);
    }
    // Lists the spells in building order, continent by continent, which is the order the expected
    // lists use.
    std::vector<NarrowString> sold() const {
        std::vector<NarrowString> out;
        for (const auto& town : m_towns)
            out.push_back(town->soldSpell());
        return out;
    }

    std::vector<CountedRef<StandInTown>> m_towns;
};

TEST_F(SpellWorld, TheSpreadWalksTheTownsOfEveryContinentInOrder) {
    loadSpells("CloneSpell { Index = 0 Cost = 1 Value = 1 }\nFreezeSpell { Index = 1 Cost = 1 Value = 1 }\n"
               "TeleportSpell { Index = 2 Cost = 1 Value = 1 }");
    // Clone sold on both continents, three times in all: it gives one town each to Freeze and Teleport.
    buildWorld({{"CloneSpell", "CloneSpell"}, {}, {"CloneSpell"}});
    // The first draw, 0 of CloneSpell's three towns, gives T00 to FreezeSpell. T01 and T20 are
    // left, and the second draw, 1, gives T20 to TeleportSpell. The empty continent in the middle
    // adds no town and must not stop the walk.
    crt::srand(1); // randomInt(3) gives 0, randomInt(2) 1
    SpellSystem::instance().distributeTownSpells();
    EXPECT_EQ(sold(), (std::vector<NarrowString>{"FreezeSpell", "CloneSpell", "TeleportSpell"}));
}

TEST_F(SpellWorld, ATownWhoseSpellIsNotConfiguredIsFatalNamingTheTown) {
    loadSpells("CloneSpell { Index = 0 Cost = 1 Value = 1 }");
    // The bad spell sits on the second continent, so the check has to go beyond the first one to
    // find it.
    buildWorld({{"CloneSpell"}, {"CloneSpell", "LightingSpell"}});
    EXPECT_FATAL(SpellSystem::instance().distributeTownSpells(),
                 "Invalid spell id=<LightingSpell> in town <T11>");
}

// Adds a world to the message box fixture, since the notice looks for the teacher among the
// objects of continent 0.
class CantCastBox : public MessageBoxTest {
protected:
    void TearDown() override {
        World::instance().clear();
        MessageBoxTest::TearDown();
    }
    // Continent 0 with a spell teacher at the cell, or without one.
    static void placeTeacher(std::optional<Point> cell) {
        CountedRef<Location> first = makeRef<Location>();
        CountedRef<PlainTestObj> other = makeRef<PlainTestObj>();
        // This id starts with the teacher's id and its object is added first, so a lookup by
        // prefix would stop at the wrong one.
        other->setId("Velmora's hut");
        first->addObject(other);
        if (cell) {
            CountedRef<PlainTestObj> teacher = makeRef<PlainTestObj>();
            teacher->setId("Velmora");
            teacher->setPosition(*cell);
            first->addObject(teacher);
        }
        // Replaces the whole world, so a teacher placed by an earlier case is gone.
        World::instance().assign({first});
    }
    WideString shownText() const {
        // If the front form is of another kind, the text returned makes the comparison fail
        // readably instead of following a null pointer. The form must have at least one child.
        auto* box = dynamic_cast<InfoBox*>(form->children().front().get());
        return box ? box->findChild("StaticText")->text() : u"(no box)";
    }
};

TEST_F(CantCastBox, TheTeachersCellFillsTheNumbersFoundBeforeEither) {
    struct Case {
        std::optional<Point> teacher;
        const char16_t* text;
        const char16_t* shown;
    };
    // In the text 11 stands for the cell's x and 19 for its y. With (19, 7), replacing one after
    // the other would turn "11, 19" into "19, 19" and then "7, 19"; finding both places first
    // gives "19, 7". The second case sets the same trap in reverse order. In "119" the two numbers
    // overlap: 11 becomes 40 and the 9 stays, giving "409". Without a teacher the text is
    // unchanged.
    const Case cases[] = {
        {Point{19, 7}, u"Find the sage at 11, 19.", u"Find the sage at 19, 7."},
        {Point{3, 11}, u"Row 19, then column 11.", u"Row 11, then column 3."},
        {Point{40, 2}, u"At 119.", u"At 409."},
        {Point{40, 2}, u"Only 11.", u"Only 40."},
        {std::nullopt, u"Find the sage at 11, 19.", u"Find the sage at 11, 19."},
    };
    for (const Case& c : cases) {
        // The text must be in place before the notice is shown, and it lasts for this pass of the
        // loop only.
        ScopedLanguage language(u"[You cant cast spells]\n" + WideString(c.text) + u"\n");
        placeTeacher(c.teacher);
        showCantCastSpells();
        EXPECT_EQ(shownText(), c.shown);
        auto& box = dynamic_cast<InfoBox&>(*form->children().front());
        EXPECT_TRUE(box.findChild("Continue"));
        EXPECT_EQ(dynamic_cast<TextView&>(*box.findChild("StaticText")).justify(), "LT");
        // Takes the box away, so that front() finds the next case's box and not this one.
        form->removeAllChildren();
    }
}

} // namespace
