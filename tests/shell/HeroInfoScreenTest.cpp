// The hero information screen on the default data set: the portrait and the pictures of the cells,
// the figures in their two layouts, the journey from a continent cell, and the ways back.
#include <gtest/gtest.h>

#include <vector>

#include "PlayViewsSupport.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/Painter.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerSink.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/world/Location.h"
#include "game/world/TimeSystem.h"

namespace {

// A screen of another kind than the adventure screen (as a battle is) to open the information from.
class OtherScreen : public Screen {
public:
    // A bare game form is enough, since the tests ask whether this screen is the active one and
    // not what it shows.
    CountedRef<Widget> createForm() override { return makeRef<GameForm>().get(); }
};

// The information screen's background with white texts at their justified places.
class Reference : public Drawable {
public:
    struct Text {
        WideString text;
        Rect rect;
        const char* justify;
    };
    explicit Reference(std::vector<Text> texts) : m_texts(std::move(texts)) {}
    void draw() override {
        // The background is drawn first, as the real screen has it behind its figures. Regions are
        // compared pixel by pixel, so text on any other ground would differ.
        getImage("Forms\\Info\\back")->draw({0, 0}, kDrawNormal);
        currentPainter()->setColor(0xFFFFFFFF);
        for (const Text& t : m_texts)
            drawTextJustified(t.text, t.rect, t.justify);
    }

private:
    std::vector<Text> m_texts;
};

class HeroInfoScreenTest : public PlayViewsTest {
protected:
    // Gives null both for a missing child and for one that is not an Image. The pointer holds no
    // count, so it is good for as long as the form keeps the child.
    static Image* picture(const char* name) { return dynamic_cast<Image*>(child(name).get()); }
    static bool shows(const char* cell, const NarrowString& image) {
        Image* widget = picture(cell);
        // Picture objects are compared, not pixels, which relies on getImage returning the same
        // object for the same name. The middle check keeps a widget without a picture from
        // matching a name that has none, as null would equal null.
        return widget && widget->image() && widget->image() == getImage(image);
    }
    OtherScreen other;
};

TEST_F(HeroInfoScreenTest, ThePortraitTheArtifactsFoundAndTheContinentsTheHeroKnows) {
    MainHero& hero = MainHero::instance();
    // Continent 0, where the hero starts, needs no call. With 2 added, A5 and B5 show pictures of
    // their own, while A6 and B6, for continents 1 and 3, show the map.
    hero.setContinentKnown(2);
    hero.addArtifact("B3");
    hero.addArtifact("A2");
    showHeroInfoScreen();
    ASSERT_TRUE(isActiveScreen(&infoScreen()));
    EXPECT_TRUE(shows("Hero", "Img\\Heroes\\Knight"));
    for (const char* cell : {"A1", "A3", "A4"})
        EXPECT_TRUE(shows(cell, "Img\\Inv\\emptyA")) << cell;
    for (const char* cell : {"B1", "B2", "B4"})
        EXPECT_TRUE(shows(cell, "Img\\Inv\\emptyB")) << cell;
    EXPECT_TRUE(shows("A2", "Img\\Inv\\A2"));
    EXPECT_TRUE(shows("B3", "Img\\Inv\\B3"));
    EXPECT_TRUE(shows("A5", "Img\\Inv\\A5"));
    EXPECT_TRUE(shows("A6", "Img\\Inv\\map"));
    EXPECT_TRUE(shows("B5", "Img\\Inv\\B5"));
    EXPECT_TRUE(shows("B6", "Img\\Inv\\map"));
    EXPECT_EQ(child("Header")->text(), u"Back to play");
    shot("hero-info.png");
}

TEST_F(HeroInfoScreenTest, AClassOrArtifactASavedGameMadeUpShowsNoPicture) {
    MainHero& hero = MainHero::instance();
    // The portrait is found by class name, as "Img\Heroes\Knight" shows for the Knight. A name
    // that is no class must leave the portrait's widget in place but without a picture.
    hero.setClassName("..\\..\\Orvane");
    // The name of a child, but no artifact of the configuration: no picture is looked for.
    hero.addArtifact("Hero");
    hero.addArtifact("B2");
    showHeroInfoScreen();
    ASSERT_TRUE(isActiveScreen(&infoScreen()));
    // This covers both made-up names at once: neither the class nor the artifact called "Hero" may
    // put a picture into the child of that name.
    EXPECT_FALSE(picture("Hero")->image());
    EXPECT_TRUE(shows("B2", "Img\\Inv\\B2")) << "an artifact of the configuration in its cell";
    // Drawing has to get through a form in which one image widget is empty.
    draw();
}

TEST_F(HeroInfoScreenTest, AFigureShowsItsLabelAndNumberOrBothJoinedWithThousands) {
    MainHero::instance().setGold(12345);
    for (bool joined : {false, true}) {
        SCOPED_TRACE(joined);
        if (joined) {
            // The second round changes the form's text on the device before the screen is shown,
            // so that the form is built with the other label.
            std::string text = device.get("Forms/Info/form.txt");
            size_t at = text.find("Item:Label=Gold\n");
            // Without this stop, replace would be given npos as its position and throw
            // std::out_of_range.
            ASSERT_NE(at, std::string::npos);
            // The 16 characters are "Item:Label=Gold" and its line end. Including the line end
            // keeps the search from matching a label that merely begins with Gold.
            text.replace(at, 16, "Item:Label=Gold_L\n");
            device.put("Forms/Info/form.txt", text);
        }
        showHeroInfoScreen();
        CountedRef<Widget> gold = child(joined ? "Gold_L" : "Gold");
        ASSERT_TRUE(gold);
        Rect r = gold->bounds();
        draw();
        // The pixels are copied now because the reference frame rendered below takes the place of
        // this one.
        std::vector<std::uint16_t> shown = shownRegion(r);
        std::vector<Reference::Text> texts;
        // The joined layout is a single text with a thousands separator, "Gold: 12,345". The plain
        // one is two texts in the same rectangle, the label and the undivided number 12345, each
        // with its own justification.
        if (joined)
            texts = {{u"Gold: 12,345", r, "LC"}};
        else
            texts = {{u"Gold", r, "LC"}, {u"12345", r, "RC"}};
        renderFrame(makeRef<Reference>(texts).get());
        EXPECT_EQ(shown, shownRegion(r));
        switchScreen(adventureScreen());
    }
}

TEST_F(HeroInfoScreenTest, AContinentCellOffersTheJourneyOnlyByBoatFromTheAdventureScreen) {
    // The values double as indices into cells below: Same is 0 and taps A5, Other is 1 and taps
    // A6, Unknown is 2 and taps B5.
    enum Target { Same, Other, Unknown };
    enum Offer { None, BoardABoat, Journey };
    struct Case {
        bool fromAdventure;
        Target target;
        bool sailing;
        Offer offer;
    };
    // Two openers, three targets and two ways of travelling give twelve rows, so every combination
    // is listed. A box is expected in just two of them, both for another known continent and from
    // the adventure screen.
    const Case cases[] = {
        {true, Same, false, None},    {true, Same, true, None},      {true, Other, false, BoardABoat},
        {true, Other, true, Journey}, {true, Unknown, false, None},  {true, Unknown, true, None},
        {false, Same, false, None},   {false, Same, true, None},     {false, Other, false, None},
        {false, Other, true, None},   {false, Unknown, false, None}, {false, Unknown, true, None},
    };
    MainHero& hero = MainHero::instance();
    // Making continent 1 known and leaving 2 alone is what gives the Other and Unknown cells their
    // meaning.
    hero.setContinentKnown(1);
    const char* cells[] = {"A5", "A6", "B5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromAdventure << " " << c.target << " " << c.sailing);
        hero.setTravelMode(c.sailing ? TravelMode::Water : TravelMode::Land);
        switchScreen(c.fromAdventure ? adventureScreen() : &other);
        showHeroInfoScreen();
        tapChild(cells[c.target]);
        ASSERT_TRUE(isActiveScreen(&infoScreen())) << "a cell tap is the cell's, not the free spot's";
        CountedRef<MessageBoxForm> box = popup<MessageBoxForm>();
        EXPECT_EQ(bool(box), c.offer != None);
        if (c.offer == Journey) {
            // Both boxes are message boxes, so the type of the box tells an offer to sail from a
            // plain notice before the wording is compared.
            EXPECT_TRUE(dynamic_cast<TravelBox*>(box.get()));
            EXPECT_EQ(box->findChild("StaticText")->text(),
                      u"Sail to Sorrowen? The voyage takes the rest of the week.");
        } else if (c.offer == BoardABoat) {
            EXPECT_TRUE(dynamic_cast<InfoBox*>(box.get()));
            EXPECT_EQ(box->findChild("StaticText")->text(),
                      u"To travel to another continent you must board a boat.");
        }
    }
}

TEST_F(HeroInfoScreenTest, YesSailsToTheContinentAndEndsTheWeekNoStays) {
    MainHero& hero = MainHero::instance();
    hero.setContinentKnown(1);
    hero.setTravelMode(TravelMode::Water);
    int week = TimeSystem::instance().week();
    // "No" goes first on purpose of the check: had it sailed, continent 1 would be the hero's own,
    // and A6 would offer no box for "Yes" to answer.
    for (const char* reply : {"No", "Yes"}) {
        SCOPED_TRACE(reply);
        switchScreen(adventureScreen());
        showHeroInfoScreen();
        tapChild("A6");
        answer(reply);
    }
    EXPECT_TRUE(isActiveScreen(adventureScreen()));
    EXPECT_EQ(hero.continent(), 1);
    EXPECT_EQ(hero.position(), World::instance().location(1)->arrival());
    EXPECT_NE(TimeSystem::instance().week(), week) << "the voyage took the rest of the week";
}

// A device without a stylus: the GUI keys move a focus that is drawn, and "select" presses it.
TEST_F(HeroInfoScreenTest, WithoutAStylusTheFocusedCellGlowsAndSelectPressesIt) {
    // The sink reports that there is no pointer, which is the condition under which the focus is
    // drawn.
    struct NoStylus : PointerSink {
        bool hasPointer() const override { return false; }
    };
    MainHero& hero = MainHero::instance();
    hero.setContinentKnown(1);
    hero.setTravelMode(TravelMode::Water);
    showHeroInfoScreen();
    CountedRef<Widget> cell = child("A6");
    cell->makeFocusable();
    form().moveFocus(cell.get());
    draw();
    // The cell already has the focus in this first picture. The later difference therefore comes
    // from keyboard mode alone and not from moving the focus.
    std::vector<std::uint16_t> withStylus = shownRegion(cell->bounds());
    // Creating the sink is enough to change the mode: it is passed to nothing, and the next line
    // already expects keyboard mode.
    NoStylus sink;
    ASSERT_TRUE(isKeyboardMode());
    draw();
    EXPECT_NE(shownRegion(cell->bounds()), withStylus) << "the glow of \"Img\\$HiCell\" over the cell";
    key(guiKeyCode(GuiKey::Start));
    EXPECT_FALSE(popup<MessageBoxForm>()) << "only \"select\" presses a cell";
    // The hero is on water and knows continent 1, so pressing A6 by key gives the same travel box
    // as a tap does.
    key(guiKeyCode(GuiKey::Select));
    EXPECT_TRUE(dynamic_cast<TravelBox*>(popup<MessageBoxForm>().get()));
}

TEST_F(HeroInfoScreenTest, HeaderEscAndAFreeSpotReturnWhereTheScreenWasOpened) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Opening from a screen other than the adventure screen shows that the way back leads to
        // the opener and not to a fixed place.
        switchScreen(&other);
        showHeroInfoScreen();
        if (way == 0)
            tapChild("Header");
        else if (way == 1)
            escape();
        else
            tap(child("Name")->bounds().center());
        EXPECT_TRUE(isActiveScreen(&other));
    }
    showHeroInfoScreen();
    active()->onStylus({kStylusDown, 1, 120, kModLeftButton, kButtonLeft});
    EXPECT_TRUE(isActiveScreen(&infoScreen())) << "only the pen lifted leaves";
}

} // namespace
