// The small sites as the player meets them on the default data set, on the headless device: the sites'
// pictures on grass, drawn by the sites themselves exactly as the pictures they name; a chest's gold
// offer taken with a tap; an artifact's box; and the spell teacher's screen, first a coin short, then
// paid. Each scene is saved as a picture under the build folder.
#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/Painter.h"
#include "game/world/ArtObj.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/NextMapObj.h"
#include "game/world/RandomBonus.h"
#include "game/world/RndBonusObj.h"
#include "game/world/ShowMapObj.h"
#include "game/world/SpellSystem.h"
#include "game/world/TeachSpellScreen.h"
#include "game/world/TeleportObj.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "platform/Crt.h"
#include "tests/world/DeviceSceneSupport.h"

namespace {

// The pictures of the sheet, a row of six cells at a time: the sites on the map, then the artifacts
// in the inventory and the reward boxes' pictures.
const char* const kSheet[] = {
    "Img\\treasure",
    "Img\\treasure",
    "Img\\treasure",
    "Terr\\016",
    "Terr\\016",
    "",
    "Img\\Artifacts\\A1",
    "Img\\Artifacts\\A2",
    "Img\\Artifacts\\A3",
    "Img\\Artifacts\\A4",
    "Img\\Artifacts\\B1",
    "Img\\Artifacts\\B2",
    "Img\\Artifacts\\B3",
    "Img\\Artifacts\\B4",
    "",
    "",
    "",
    "",
    "Img\\Inv\\A1",
    "Img\\Inv\\A2",
    "Img\\Inv\\A3",
    "Img\\Inv\\A4",
    "Img\\Inv\\B1",
    "Img\\Inv\\B2",
    "Img\\Inv\\B3",
    "Img\\Inv\\B4",
    "Img\\spell",
    "Img\\Nomad",
    "Img\\canister",
    "",
};

// Grass under every cell of the sheet; over it either each site's own drawing (the first rows) and
// the pictures, or every picture drawn by name.
class SheetWidget : public Widget {
public:
    explicit SheetWidget(bool bySites) : m_bySites(bySites) {
        const char* artifacts[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
        m_sites = {makeRef<RndBonusObj>(), makeRef<ShowMapObj>(),    makeRef<NextMapObj>(),
                   makeRef<TeleportObj>(), makeRef<TeachSpellObj>(), makeRef<ArtObj>()};
        for (const char* id : artifacts) {
            m_sites.push_back(makeRef<ArtObj>());
            m_sites.back()->setId(id);
        }
    }
    void draw() override {
        MapGrid grass;
        grass.setTerrain({0, 0}, 3);
        for (int i = 0; i < int(std::size(kSheet)); ++i) {
            Point at{8 + 52 * (i % 6), 2 + 47 * (i / 6)};
            grass.drawCell({0, 0}, at);
            if (m_bySites && i < int(m_sites.size()))
                m_sites[size_t(i)]->draw(at);
            else if (*kSheet[i])
                getImage(kSheet[i])->draw(at, kDrawNormal);
        }
    }

private:
    bool m_bySites;
    std::vector<CountedRef<MapObj>> m_sites;
};

CountedRef<Widget> sheetForm(bool bySites) {
    CountedRef<GameForm> form = makeRef<GameForm>();
    form->setBounds({0, 0, 320, 240});
    CountedRef<SheetWidget> sheet = makeRef<SheetWidget>(bySites);
    sheet->setBounds({0, 0, 320, 240});
    form->addChildAtBottom(sheet);
    return form;
}

// A plain map standing in for the adventure screen.
CountedRef<Widget> mapForm() {
    CountedRef<GameForm> form = makeRef<GameForm>();
    form->setBounds({0, 0, 320, 240});
    return form;
}

FunctionScreen s_map{mapForm};

class SiteScenesTest : public DeviceSceneTest {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        parseConfig(&createRootDispatcher(), config);
        loadAnimations();
        loadArmyDefs();
        SpellSystem::instance().load();
        TerrainTable::instance().load();
        crt::srand(5);
        World::instance().load();
        MainHero::instance() = MainHero();
        m_seams = worldSeams();
        worldSeams().adventureScreen = [] { return static_cast<Screen*>(&s_map); };
    }
    void TearDown() override {
        worldSeams() = m_seams;
        teachSpellScreen().setTeacher(nullptr);
        MainHero::instance() = MainHero();
        World::instance().clear();
        SpellSystem::instance().clear();
        TerrainTable::instance().reset();
        clearArmyDefs();
        resetAnimations();
        releaseRootDispatcher();
        DeviceSceneTest::TearDown();
    }

    static std::vector<std::uint16_t> display() { return platform::headless::display().pixels; }
    void tapOn(Widget& widget) {
        Point centre = widget.bounds().center();
        tapAt(centre.x, centre.y);
    }
    // The first object of that kind on the first continent, as the new game placed it.
    template <typename Kind> static CountedRef<Kind> firstOf() {
        Location& vaelmark = *World::instance().location(0);
        for (int i = 0; i < vaelmark.objectCount(); ++i)
            if (auto* object = dynamic_cast<Kind*>(vaelmark.object(i).get()))
                return object;
        return nullptr;
    }

    LandscapeSink landscape;
    WorldSeams m_seams;
};

TEST_F(SiteScenesTest, EachSiteDrawsThePictureItNames) {
    FunctionScreen byName{[] { return sheetForm(false); }};
    FunctionScreen bySites{[] { return sheetForm(true); }};
    switchScreen(&byName);
    step();
    const std::vector<std::uint16_t> expected = display();
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("sites-on-grass.png")));
    switchScreen(&bySites);
    step();
    EXPECT_TRUE(display() == expected)
        << "a site draws its picture at its point, an artifact without id nothing";
    switchScreen(nullptr);
}

TEST_F(SiteScenesTest, AChestsGoldIsTakenWithATap) {
    switchScreen(&s_map);
    step();
    CountedRef<RndBonusObj> chest = firstOf<RndBonusObj>();
    ASSERT_TRUE(chest) << "the new game put chests on Vaelmark";
    // Vaelmark's own ranges, with gold drawn for sure.
    Location& vaelmark = *World::instance().location(0);
    BonusDef goldOnly = vaelmark.bonusDef();
    goldOnly.weights = {1, 0, 0, 0, 0};
    giveRandomBonus(goldOnly, *chest);
    step();
    auto& form = dynamic_cast<Container&>(*s_map.rootForm());
    auto* box = dynamic_cast<MessageBoxForm*>(form.children().front().get());
    ASSERT_NE(box, nullptr);
    int gold = 0, leadership = 0;
    ASSERT_EQ(std::sscanf(toNarrow(box->findChild("StaticText")->text()).c_str(),
                          "Take %d gold or increase leadership by %d", &gold, &leadership),
              2);
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("chest-gold-or-leadership.png")));
    tapOn(*box->findChild("Gold"));
    EXPECT_EQ(MainHero::instance().gold(), gold);
    EXPECT_FALSE(form.hasChild(box));
    for (int i = 0; i < vaelmark.objectCount(); ++i)
        EXPECT_NE(vaelmark.object(i), chest) << "the chest is gone";
}

TEST_F(SiteScenesTest, AnArtifactIsNamedInItsBox) {
    switchScreen(&s_map);
    step();
    CountedRef<ArtObj> artifact = firstOf<ArtObj>();
    ASSERT_TRUE(artifact) << "Vaelmark's two artifacts were placed";
    artifact->visit();
    step();
    EXPECT_TRUE(MainHero::instance().hasArtifact(artifact->id()));
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("artifact-found.png")));
}

TEST_F(SiteScenesTest, TheTeacherAsksItsPriceThenTeaches) {
    CountedRef<MapObj> velmora = World::instance().location(0)->findObject("Velmora");
    ASSERT_TRUE(velmora) << "the teacher waits on Vaelmark";
    auto& teacher = dynamic_cast<TeachSpellObj&>(*velmora);
    EXPECT_EQ(teacher.cost(), 5000);
    MainHero& hero = MainHero::instance();
    hero.setGold(4999);
    EXPECT_TRUE(teacher.visit());
    step();
    auto& form = dynamic_cast<TeachSpellForm&>(*teachSpellScreen().rootForm());
    EXPECT_FALSE(form.findChild("OK")->isEnabled());
    EXPECT_EQ(form.findChild("Info")->text(), u"Buy secrets of spell casting for 5000");
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("teacher-a-coin-short.png")));
    tapOn(*form.findChild("OK"));
    EXPECT_TRUE(isActiveScreen(&teachSpellScreen())) << "a disabled OK takes no tap";

    hero.setGold(5200);
    teacher.visit();
    step();
    tapOn(*dynamic_cast<Container&>(*teachSpellScreen().rootForm()).findChild("OK"));
    EXPECT_TRUE(isActiveScreen(&s_map));
    EXPECT_EQ(hero.gold(), 200);
    EXPECT_TRUE(hero.canUseSpells());
    EXPECT_FALSE(World::instance().location(0)->findObject("Velmora")) << "the teacher is gone";
}

} // namespace
