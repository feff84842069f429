// Signs: the popup of the text while the hero stands on the sign, each sign taking away only its own
// popup, the empty sign, and the "Signs" block.
#include "game/world/SignMapObj.h"

#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"
#include "tests/world/WorldFixture.h"

namespace {

// The form "Sign" of the tests' own: the three widgets the popup fills, no pictures.
const char* const kSignForm = "Item:Label=Header\nBounds:4,194,150,209\nEND\n"
                              "Item:ButtonText=Cancel\nBounds:180,194,235,210\nEND\n"
                              "Item:TextView=Text\nBounds:4,210,235,237\nEND\n";

class Signs : public SiteTest {
protected:
    // The hero starts at (4, 5), one cell before the sign that the tests put at (5, 5), so the
    // first step in a test is a move onto it from a neighbouring cell.
    void SetUp() override {
        SiteTest::SetUp();
        root.put("Forms/Sign/form.txt", kSignForm);
        loadSites();
        MainHero::instance().moveToContinent(0, {4, 5});
    }

    // The text goes in as the object's id, and the popup's textKey() later gives the same string
    // back. An empty string makes the empty sign.
    CountedRef<SignMapObj> signAt(Point cell, const char* text) {
        CountedRef<SignMapObj> sign = put<SignMapObj>(cell);
        sign->setId(text);
        return sign;
    }
    // The popups on the game form, front first.
    std::vector<CountedRef<SignPopup>> popups() const {
        // Holding counted references keeps a popup alive for the caller even after the form has
        // dropped it. The cast leaves out the form's other children, and the order of the children
        // is kept.
        std::vector<CountedRef<SignPopup>> out;
        for (const CountedRef<Widget>& child : form->children())
            if (auto* popup = dynamic_cast<SignPopup*>(child.get()))
                out.emplace_back(popup);
        return out;
    }
    static void step(Point cell) { MainHero::instance().moveTo(cell); }
};

TEST_F(Signs, TheTextShowsWhileTheHeroStandsOnTheSign) {
    CountedRef<SignMapObj> sign = signAt({5, 5}, "Mind the bog");
    step({5, 5});
    EXPECT_EQ(MainHero::instance().position(), (Point{5, 5}));
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(popups().size(), 1u);
    CountedRef<SignPopup> popup = popups().front();
    EXPECT_EQ(form->children().front(), popup);
    EXPECT_EQ(popup->name(), "CurSign");
    EXPECT_EQ(popup->findChild("Header")->text(), u"A sign reads:");
    EXPECT_EQ(popup->findChild("Text")->text(), u"Mind the bog");
    EXPECT_EQ(popup->findChild("Cancel")->text(), u"Cancel");
    EXPECT_TRUE(sign->isShown());
    // Waiting on the sign keeps it.
    step({5, 5});
    // Still exactly one: a repeated move to the same cell neither removes the popup nor stacks a
    // second one on it.
    EXPECT_EQ(popups().size(), 1u);
    step({6, 5});
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(sign->isShown());
}

TEST_F(Signs, FromSignToSignEachTakesAwayOnlyItsOwnPopup) {
    signAt({5, 5}, "West");
    signAt({6, 5}, "East");
    step({5, 5});
    step({6, 5});
    ASSERT_EQ(popups().size(), 1u);
    // The count alone could not tell which popup is left. If West took away the popup in front
    // instead of its own, East's could be the one to go.
    EXPECT_EQ(popups().front()->textKey(), "East");
    step({7, 5});
    EXPECT_TRUE(popups().empty());
}

TEST_F(Signs, AfterCancelLeavingTheSignTakesNothingElse) {
    signAt({5, 5}, "West");
    step({5, 5});
    // This reference keeps the popup valid while Cancel takes it off the form in the middle of
    // handling its own message.
    CountedRef<SignPopup> popup = popups().front();
    GuiMessage cancel("Button");
    sendGuiMessage(popup->findChild("Cancel").get(), popup.get(), cancel);
    EXPECT_TRUE(popups().empty());
    // Another form's child of the same name stays when the hero walks off.
    CountedRef<SignPopup> other = makeRef<SignPopup>("Elsewhere");
    form->addChildOnTop(other);
    step({6, 5});
    // Compares with the very popup added above, so a replacement by another SignPopup would fail
    // too.
    EXPECT_EQ(popups(), std::vector<CountedRef<SignPopup>>{other});
}

TEST_F(Signs, AnEmptySignShowsNothingAndLetsTheHeroOn) {
    CountedRef<SignMapObj> sign = signAt({5, 5}, "");
    // The false result does not hold the hero back: the step below still ends on (5, 5).
    EXPECT_FALSE(sign->visit());
    step({5, 5});
    EXPECT_EQ(MainHero::instance().position(), (Point{5, 5}));
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(sign->isShown());
    EXPECT_TRUE(sign->isTransient());
}

class SignsBlock : public WorldTest {};

TEST_F(SignsBlock, EachChildIsASignOfItsTextAtItsCell) {
    putTerrain("A.ovmap", gridFile(3));
    // The children stand in the text as 1, then 0, yet object(0) must be "First": the order comes
    // from their names, not from their place in the block.
    loadWorld(continentText(
        "A", 0, "Signs {\n 1 { Text = \"Second\" X = 6 Y = 7 }\n 0 { Text = \"First\" X = 4 Y = 5 }\n}"));
    Location& a = *World::instance().location(0);
    ASSERT_EQ(a.objectCount(), 2);
    EXPECT_EQ(a.object(0)->id(), "First");
    EXPECT_EQ(a.object(0)->position(), (Point{4, 5}));
    EXPECT_EQ(a.object(1)->id(), "Second");
    EXPECT_EQ(&a.object(1)->factory(), &findMapObjFactory("Sign"));
    World::instance().clear();
    // X and Y are given, so the absent Text is what stops the load.
    EXPECT_FATAL(loadWorld(continentText("A", 0, "Signs {\n 0 { X = 4 Y = 5 }\n}")),
                 "Not found ID <Text> in Location A");
}

} // namespace
