// The town screen as the player meets it on the default data set's headless device: what each service
// offers for the hero's gold, boat, spells and siege weapons; renting and returning the boat beside the
// town; the news of a villain's castle; leaving by a tap on nothing; and the unit on the square.
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "game/world/GatherInfoBox.h"
#include "game/world/NoGoldBox.h"
#include "game/world/TownForm.h"
#include "game/world/TownVisitScreen.h"
#include "platform/Crt.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/TownWorld.h"

namespace {

// The tests put water at {19, 19}, {19, 20} or {21, 20}, all of which touch this cell, and count
// on a boat being placed only on such a neighbour.
constexpr Point kTown{20, 20};
// The spell the towns of these tests sell: 300 gold in the default data.
constexpr const char* kSpell = "LightningSpell";

// What the player sees of one button or label. Text and state are compared together, so a right
// text on a button in the wrong state still fails.
struct Line {
    std::u16string text;
    bool enabled;
};

bool operator==(const Line& a, const Line& b) {
    return a.text == b.text && a.enabled == b.enabled;
}

// Lets a failed comparison print the text and the state instead of raw bytes. It has to stay in
// the namespace of Line, where the test library looks for it.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << '"' << toNarrow(line.text) << '"' << (line.enabled ? " enabled" : " disabled");
}

class TownScreenTest : public TownWorldTest {
protected:
    // The town screen of the town, built.
    TownForm& open(const CountedRef<TownMapObj>& town) {
        showTownVisitScreen(town);
        step();
        return form();
    }
    // Asks the screen anew at each call, so the helpers look at the present form after a town is
    // opened again. A root form of another class throws std::bad_cast and fails the test.
    static TownForm& form() { return dynamic_cast<TownForm&>(*TownVisitScreen::instance().rootForm()); }
    static Line line(const char* child) {
        CountedRef<Widget> widget = form().findChild(child);
        return {widget->text(), widget->isEnabled()};
    }
    // Goes through the pen, not the button's handler, so a disabled button or a box in front has
    // its effect as in play.
    void tapOn(const char* child) {
        Point centre = form().findChild(child)->bounds().center();
        tapAt(centre.x, centre.y);
    }
    // The box in front of the town form, when it is of that class.
    template <typename Box> static Box* frontBox() {
        // The first child is the one in front. Null means only that no box of this class is there:
        // the form may have no children, or another widget may be in front. The pointer does not
        // own the box and must not be used once the box is closed.
        const auto& children = form().children();
        return children.empty() ? nullptr : dynamic_cast<Box*>(children.front().get());
    }
    // Puts in a Rules block that holds this one key or nothing at all. Without the key the tests
    // expect the price of 3000.
    static void setSiegeWeaponsKey(bool present) {
        rootDispatcher()->setChild("Rules", parsedConfig(present ? "SiegeWeaponsCost = 8000" : "").get());
    }
    static MainHero& hero() { return MainHero::instance(); }
};

TEST_F(TownScreenTest, EachServiceOffersWhatTheHerosGoldBoatSpellsAndWeaponsAllow) {
    enum class Boat { None, Ashore, Sailing };
    struct Case {
        const char* what;
        int gold;
        bool siegeKey;
        bool ownsSiege;
        bool canCast;
        int room;
        Boat boat;
        bool water;
        Line item2, item4, item5;
    };
    // The spell's button carries a count only while something can be bought: the smaller of the
    // free places and the gold divided by the price. With 1000 gold at 300 a spell, 4 places give
    // 3 and 2 places give 2. With 299 gold the count would be 0, so the text loses it and the
    // button is off.
    const Line rent{u"Rent a boat (500 a week)", true}, giveBack{u"Give the boat back", true};
    const Line noSpell{u"Lightning (300)", false}, noWeapons{u"", false};
    const Line weapons{u"Buy siege weapons (8000)", true},
        noGoldForWeapons{u"Buy siege weapons (8000)", false};
    // What, gold, a price configured, weapons owned, can cast, free places in the book, the boat, water
    // beside the town; then "Item2", "Item4" and "Item5".
    // clang-format off
    const Case cases[] = {
        {"no price configured: 3000, and 3000 gold buys them", 3000, false, false, false, 0, Boat::None, true,
         rent, noSpell, {u"Buy siege weapons (3000)", true}},
        {"a gold short of 3000", 2999, false, false, false, 0, Boat::None, true,
         rent, noSpell, {u"Buy siege weapons (3000)", false}},
        {"the configured price", 8000, true, false, false, 0, Boat::None, true,
         rent, noSpell, weapons},
        {"weapons owned", 9000, true, true, false, 0, Boat::None, true,
         rent, noSpell, noWeapons},
        {"4 places, 1000 gold, 300 a spell", 1000, true, false, true, 4, Boat::None, true,
         rent, {u"Lightning (300): 3", true}, noGoldForWeapons},
        {"2 places", 1000, true, false, true, 2, Boat::None, true,
         rent, {u"Lightning (300): 2", true}, noGoldForWeapons},
        {"a hero who cannot cast", 1000, true, false, false, 4, Boat::None, true,
         rent, noSpell, noGoldForWeapons},
        {"a full spell book", 1000, true, false, true, 0, Boat::None, true,
         rent, noSpell, noGoldForWeapons},
        {"gold short of one spell", 299, true, false, true, 4, Boat::None, true,
         rent, noSpell, noGoldForWeapons},
        {"no water beside the town: no boat to rent", 1000, true, false, false, 0, Boat::None, false,
         {u"Rent a boat (500 a week)", false}, noSpell, noGoldForWeapons},
        {"the boat ashore", 1000, true, false, false, 0, Boat::Ashore, true,
         giveBack, noSpell, noGoldForWeapons},
        {"sailing in the boat", 1000, true, false, false, 0, Boat::Sailing, true,
         {u"Give the boat back", false}, noSpell, noGoldForWeapons},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWorld();
        setSiegeWeaponsKey(c.siegeKey);
        if (c.water)
            setTerrain({19, 19}, kWaterKind);
        CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
        // A new hero for each case, before anything is set on him: gold, weapons, spells or a boat
        // from the case before would change the offers.
        hero() = MainHero();
        hero().moveToContinent(0, {21, 21});
        hero().setGold(c.gold);
        hero().setSiegeWeapons(c.ownsSiege);
        if (c.canCast)
            hero().enableSpells();
        hero().addMaxSpells(c.room);
        if (c.boat != Boat::None)
            hero().createBoat({19, 19});
        // Sailing needs the boat made just above. The boat then cannot be given back, though the
        // button keeps that text.
        if (c.boat == Boat::Sailing)
            hero().setTravelMode(TravelMode::Water);
        // Opened last, so that the form takes its offers from the finished hero and map without a
        // refresh.
        open(town);
        EXPECT_EQ(line("Item2"), c.item2);
        EXPECT_EQ(line("Item4"), c.item4);
        EXPECT_EQ(line("Item5"), c.item5);
        // The contract and the information are on offer in every case, whatever the hero has.
        EXPECT_EQ(line("Item1"), (Line{u"Get a new contract", true}));
        EXPECT_EQ(line("Item3"), (Line{u"Gather information", true}));
        EXPECT_EQ(line("Town").text, u"Town of Yarrowin");
    }
}

TEST_F(TownScreenTest, PurchasesArePaidAtOnceAndTheOffersFollowTheGoldLeft) {
    makeWorld();
    setSiegeWeaponsKey(false);
    CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
    // Just the price of the weapons when none is configured, so the purchase leaves 0 and not a
    // rest.
    hero().setGold(3000);
    hero().enableSpells();
    hero().addMaxSpells(4);
    open(town);
    EXPECT_EQ(line("GP").text, u"GP=3000");
    tapOn("Item5");
    EXPECT_EQ(hero().gold(), 0);
    EXPECT_TRUE(hero().hasSiegeWeapons());
    EXPECT_EQ(line("Item5"), (Line{u"", false}));
    EXPECT_EQ(line("GP").text, u"GP=0");
    tapOn("Item5");
    EXPECT_EQ(hero().gold(), 0) << "a second press buys nothing";

    hero().setGold(1000);
    // The gold was changed behind the form's back, so the form must be told. After a purchase made
    // by a tap it brings its lines up to date itself.
    form().refresh();
    tapOn("Item4");
    EXPECT_EQ(hero().gold(), 700);
    EXPECT_EQ(hero().spells()->count(kSpell), 1);
    // 700 gold pays for 2 more at 300 each. The book still has 3 places, so here the gold sets the
    // count.
    EXPECT_EQ(line("Item4"), (Line{u"Lightning (300): 2", true}));
    tapOn("Item4");
    tapOn("Item4");
    EXPECT_EQ(hero().gold(), 100);
    EXPECT_EQ(hero().spells()->count(kSpell), 3);
    // Three spells have cost 900 of the 1000. One of the 4 places is still free, so it is the gold
    // alone that turns the button off.
    EXPECT_EQ(line("Item4"), (Line{u"Lightning (300)", false})) << "100 gold buys no more";
    EXPECT_TRUE(isActiveScreen(&TownVisitScreen::instance())) << "the buttons keep the player in town";
}

// Mountains all round but for two water cells beside the town and a grass cell by the farther one,
// seen from the hero far to the east: the nearer water has no land at hand.
TEST_F(TownScreenTest, TheRentIsPaidOnlyForABoatPutBesideTheTown) {
    makeWorld(1, kMountainKind);
    setTerrain({21, 20}, kWaterKind);
    setTerrain({19, 20}, kWaterKind);
    setTerrain({18, 21}, kGrassKind);
    CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
    // From column 30 the water at {21, 20} is 9 columns away and that at {19, 20} is 11. Only the
    // second touches the grass at {18, 21}, so a choice by distance alone would put the boat on
    // the wrong cell.
    hero().moveToContinent(0, {30, 20});
    // Exactly one week's rent: the payment must go through with nothing left over.
    hero().setGold(500);
    open(town);
    tapOn("Item2");
    EXPECT_EQ(hero().gold(), 0);
    ASSERT_TRUE(hero().hasBoat());
    EXPECT_EQ(hero().boat()->position(), (Point{19, 20}));
    EXPECT_EQ(continent(0).objectAt({19, 20}), hero().boat());
    EXPECT_EQ(line("Item2"), (Line{u"Give the boat back", true}));
    EXPECT_EQ(line("GP").text, u"GP=0");

    CountedRef<MapObj> boat = hero().boat();
    // The same button gives the boat back while the hero has one.
    tapOn("Item2");
    EXPECT_FALSE(hero().hasBoat());
    EXPECT_FALSE(continent(0).objectAt({19, 20})) << "the boat left the map";
    // The button is on although the hero has 0 gold. A rent he cannot pay is answered by the box
    // tested next, unlike the spell and the weapons, whose buttons go off.
    EXPECT_EQ(line("Item2"), (Line{u"Rent a boat (500 a week)", true}));

    hero().setGold(499);
    tapOn("Item2");
    auto* box = frontBox<NoGoldBox>();
    ASSERT_TRUE(box) << "one gold short";
    EXPECT_EQ(box->findChild("StaticText")->text(), u"You don't have enough gold.");
    EXPECT_EQ(box->cancelButton(), "Cancel");
    bool pictured = false;
    // The picture is found by its class, since the test has no name for it. Each image overwrites
    // the result, so if the box had several the last would decide.
    for (const CountedRef<Widget>& child : box->children())
        if (auto* image = dynamic_cast<Image*>(child.get()))
            pictured = image->image() == getImage("Img\\gold");
    EXPECT_TRUE(pictured) << "the coins beside the text";
    EXPECT_EQ(hero().gold(), 499);
    EXPECT_FALSE(hero().hasBoat());
    tapAt(box->findChild("Cancel")->bounds().center().x, box->findChild("Cancel")->bounds().center().y);
    EXPECT_FALSE(frontBox<NoGoldBox>());

    // A town without water beside it: the button is off, and renting anyway gives and costs nothing.
    CountedRef<TownMapObj> inland = addTown("Quillbrook", {40, 40}, kSpell);
    hero().setGold(500);
    open(inland);
    EXPECT_EQ(line("Item2"), (Line{u"Rent a boat (500 a week)", false}));
    // Called directly, because a tap on the disabled button would not reach it. The hero has the
    // full 500, so it is the missing water and not the gold that stops the rent, and no box may
    // appear.
    form().toggleBoatRental();
    EXPECT_EQ(hero().gold(), 500);
    EXPECT_FALSE(hero().hasBoat());
    EXPECT_FALSE(frontBox<NoGoldBox>());
}

TEST_F(TownScreenTest, APenLiftOnNothingLeavesButNotOnAButtonNorWithABoxOpen) {
    makeWorld();
    CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
    // Gives the town a castle to tell of; without one Item3 opens no box and the second half of
    // the test would have nothing to tap against.
    addCastle("Mossgarde", {30, 40});
    struct Case {
        const char* what;
        Point at;
    };
    // None of these points lies on a button. The name, the header and the unit are widgets too,
    // but a tap on them counts as a tap on nothing.
    const Case leaving[] = {{"the cobbles", {20, 120}},
                            {"the town's name", {60, 32}},
                            {"the header", {160, 12}},
                            {"the unit on the square", {60, 188}}};
    for (const Case& c : leaving) {
        SCOPED_TRACE(c.what);
        open(town);
        tapAt(c.at.x, c.at.y);
        EXPECT_TRUE(isActiveScreen(&map()));
    }

    open(town);
    // With no gold the siege weapons cannot be bought, which gives the test a disabled button to
    // tap.
    hero().setGold(0);
    form().refresh();
    ASSERT_FALSE(form().findChild("Item5")->isEnabled());
    tapOn("Item5");
    EXPECT_TRUE(isActiveScreen(&TownVisitScreen::instance())) << "a disabled button is still a button";
    tapOn("Item3");
    ASSERT_TRUE(frontBox<GatherInfoBox>());
    // The same cobbles that left the town in the first case. With the box open the tap neither
    // leaves nor closes the box; only its OK does.
    tapAt(20, 120);
    EXPECT_TRUE(isActiveScreen(&TownVisitScreen::instance())) << "the box takes the pen";
    EXPECT_TRUE(frontBox<GatherInfoBox>());
    Point ok = frontBox<GatherInfoBox>()->findChild("OK")->bounds().center();
    tapAt(ok.x, ok.y);
    EXPECT_FALSE(frontBox<GatherInfoBox>());
    tapAt(20, 120);
    EXPECT_TRUE(isActiveScreen(&map()));

    open(town);
    platform::headless::pressKey(VK_ESCAPE);
    step();
    EXPECT_TRUE(isActiveScreen(&map())) << "esc leaves too";
}

TEST_F(TownScreenTest, NewsOfAVillainsCastleLocatesHimAndTellsItsGarrison) {
    makeWorld();
    VillainRegistry::instance().loadDefinitions();
    ASSERT_GT(VillainRegistry::instance().count(), 0);
    CountedRef<Villain> villain = VillainRegistry::instance().at(0);
    CountedRef<CastleObj> castle = addCastle("Mossgarde", {30, 40});
    // The owner joins the castle to the villain, and through it the news can name him and mark him
    // as located.
    castle->setOwner(makeRef<VillainOwner>(*castle, villain));
    CountedRef<Army> garrison = makeRef<Army>();
    garrison->parse("Militia:12,Archers:5");
    castle->setGarrison(garrison);
    CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
    // Both checks matter for the end of the test: they show that it is the news that locates the
    // villain and puts the castle into his description.
    ASSERT_FALSE(villain->isLocated());
    ASSERT_EQ(villainInfoText(*villain).find(u"Mossgarde"), std::u16string::npos);

    open(town);
    tapOn("Item3");
    auto* box = frontBox<GatherInfoBox>();
    ASSERT_TRUE(box);
    const WideString text = box->findChild("StaticText")->text();
    // A search backwards from position 0 can match only at the start, so this checks how the text
    // begins. The garrison's lines after it are checked only for the units' names, not for their
    // numbers.
    EXPECT_EQ(text.rfind(u"Castle Mossgarde is under " + villain->displayName() + u"'s rule.\n - ", 0), 0u)
        << toNarrow(text);
    EXPECT_NE(text.find(u"Militia"), std::u16string::npos);
    EXPECT_NE(text.find(u"Archers"), std::u16string::npos);
    EXPECT_EQ(box->cancelButton(), "OK");
    // Hearing the news changes the game and not just the screen: the castle keeps the flag that
    // its garrison is known.
    EXPECT_TRUE(castle->flags() & kCastleGarrisonKnown);
    EXPECT_TRUE(villain->isLocated());
    EXPECT_NE(villainInfoText(*villain).find(u"Mossgarde"), std::u16string::npos)
        << "his description names the castle now";
    EXPECT_EQ(castle->garrisonText(), villain->displayName()) << "the castles list names him";

    // A town whose castle stands on no continent of the hero's has no news.
    CountedRef<TownMapObj> far = addTown("Quillbrook", {40, 20}, kSpell, 0, "Vennacourt");
    open(far);
    tapOn("Item3");
    EXPECT_FALSE(frontBox<GatherInfoBox>());
}

TEST_F(TownScreenTest, TheUnitOnTheSquareIsNeverOneOfTheFirstFive) {
    makeWorld();
    CountedRef<TownMapObj> town = addTown("Yarrowin", kTown, kSpell);
    // At least seven units, so two or more remain after the first five and the check for different
    // pictures below can hold.
    ASSERT_GT(unitDefCount(), 6);
    // Which unit the clip shows, by its first frame.
    auto shown = [&]() -> int {
        // Gives the index of the unit, -1 when the square has no clip and -2 when the first frame
        // matches no unit. Both are below 5, so either would also fail the range check after the
        // loop. The frame is matched by its pixels, since the clip does not tell which unit it was
        // made from.
        auto& unit = dynamic_cast<Animation&>(*form().findChild("Unit"));
        if (!unit.clip())
            return -1;
        EXPECT_EQ(unit.clip()->frameCount(), 4);
        const auto& words = unit.clip()->frameImage(0)->words();
        for (int i = 0; i < unitDefCount(); ++i)
            if (getImage("Img\\Army\\" + unitDefAt(i)->id + ".Layer 1")->words() == words)
                return i;
        return -2;
    };
    std::set<int> seen;
    // Fixed seeds make the twelve draws the same in each run. The town is opened again each time,
    // because the unit is chosen on opening.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        crt::srand(seed * 7919u);
        open(town);
        seen.insert(shown());
    }
    // The set is sorted, so its first and last members bound all the draws: none is among indexes
    // 0 to 4 and none is past the table.
    EXPECT_GE(*seen.begin(), 5);
    EXPECT_LT(*seen.rbegin(), unitDefCount());
    EXPECT_GT(seen.size(), 1u);

    // A table of five units has none to show: the square stays empty.
    CountedRef<Dispatcher> roster = parsedConfig(fileText(armyFixtures() / "roster.ini"));
    // The definitions are built from this block, so it must be replaced before loadArmyDefs runs,
    // and the town opened only after that.
    rootDispatcher()->setChild("Army", roster->findChild("Army").get());
    loadArmyDefs();
    ASSERT_EQ(unitDefCount(), 5);
    open(town);
    EXPECT_EQ(shown(), -1);
}

} // namespace
