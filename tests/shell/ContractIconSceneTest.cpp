// Contracts in a new game on the default data set: the town's "Get New Contract" and its choice, the
// contract icon of the adventure screen with the portrait of the villain under contract and the
// no-contract picture between contracts, and its tap opening the contract information or the "No
// contract selected" box; the villain finder's cast opening the same information.
#include <gtest/gtest.h>

#include "CastleSceneSupport.h"
#include "engine/graphics/Painter.h"
#include "engine/gui/TextView.h"
#include "game/world/ContractInfoForm.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/SelectContractForm.h"
#include "game/world/SpellContainer.h"
#include "game/world/TownForm.h"
#include "game/world/TownVisitScreen.h"
#include "platform/Messages.h"

namespace {

// One picture over a screen of one colour.
class Picture : public Drawable {
public:
    Picture(NarrowString name, Point at, DWORD ground)
        : m_name(std::move(name)), m_at(at), m_ground(ground) {}
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(m_ground);
        painter->fillRect({0, 0, 320, 240});
        getImage(m_name)->draw(m_at, kDrawNormal);
    }

private:
    NarrowString m_name;
    Point m_at;
    DWORD m_ground;
};

class ContractIconSceneTest : public CastleSceneTest {
protected:
    static Container& adventureForm() { return dynamic_cast<Container&>(*adventureScreen()->rootForm()); }
    static Rect icon() { return adventureForm().findChild("Villain")->bounds(); }
    // The icon's cell of the adventure screen as drawn now.
    static std::vector<std::uint16_t> shownIcon() {
        renderFrame(adventureScreen()->rootForm().get());
        return shownRegion(icon());
    }
    // Whether the icon shows the picture: every pixel the picture covers (the same over black and
    // over white) is the icon's, and it covers more than a quarter of the icon.
    static bool showsPicture(const char* name) {
        const Rect at = icon();
        const std::vector<std::uint16_t> shown = shownIcon();
        renderFrame(makeRef<Picture>(name, Point{at.x, at.y}, 0xFF000000).get());
        const std::vector<std::uint16_t> overBlack = shownRegion(at);
        renderFrame(makeRef<Picture>(name, Point{at.x, at.y}, 0xFFFFFFFF).get());
        const std::vector<std::uint16_t> overWhite = shownRegion(at);
        size_t covered = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (overBlack[i] != overWhite[i])
                continue;
            ++covered;
            if (shown[i] != overBlack[i])
                return false;
        }
        return covered > shown.size() / 4;
    }
    template <typename T> static T* front() {
        const auto& children = adventureForm().children();
        return children.empty() ? nullptr : dynamic_cast<T*>(children.front().get());
    }
    void tapIcon() {
        play({[] { tapScreen(icon().center()); }});
    }
    void tapFront(const char* button) {
        CountedRef<Widget> child =
            dynamic_cast<Container&>(*adventureForm().children().front()).findChild(button);
        ASSERT_TRUE(child) << button;
        play({[&] { tapScreen(child->bounds().center()); }});
    }
};

TEST_F(ContractIconSceneTest, TheIconShowsTheVillainUnderContractThenNoneThenTheNext) {
    EXPECT_TRUE(showsPicture("Img\\UI\\NoContract"));
    hero().setContract(3);
    EXPECT_TRUE(showsPicture("Img\\Villains\\3.0"));
    EXPECT_FALSE(showsPicture("Img\\Villains\\5.0"));
    hero().captureVillain(3);
    EXPECT_TRUE(showsPicture("Img\\UI\\NoContract")) << "the capture ends the contract";
    hero().setContract(5);
    EXPECT_TRUE(showsPicture("Img\\Villains\\5.0"));
}

TEST_F(ContractIconSceneTest, WithoutAContractItsTapSaysSo) {
    tapIcon();
    InfoBox* box = front<InfoBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(dynamic_cast<TextView&>(*box->findChild("StaticText")).text(),
              translate("No contract selected"));
    EXPECT_TRUE(box->findChild("Cancel"));
    saveShot("contract-none-scene.png");
    tapFront("Cancel");
    EXPECT_FALSE(front<MessageBoxForm>());
}

TEST_F(ContractIconSceneTest, WithAContractItsTapShowsTheVillain) {
    hero().setContract(2);
    tapIcon();
    ContractInfoForm* info = front<ContractInfoForm>();
    ASSERT_TRUE(info);
    const CountedRef<Villain> villain = VillainRegistry::instance().find(2);
    EXPECT_EQ(dynamic_cast<TextView&>(*info->findChild("Info1")).text(), villainInfoText(*villain));
    tapFront("OK");
    EXPECT_FALSE(front<ContractInfoForm>());
    EXPECT_EQ(hero().contract(), 2);
}

TEST_F(ContractIconSceneTest, TheVillainFinderCastFromTheSpellIconShowsTheVillainUnderContract) {
    hero().enableSpells();
    hero().spells()->add("FindVillainSpell", 1);
    hero().setContract(4);
    const CountedRef<Villain> villain = VillainRegistry::instance().find(4);
    ASSERT_FALSE(villain->isLocated());
    play({[] { tapScreen(adventureForm().findChild("SpellInfo")->bounds().center()); }});
    ASSERT_TRUE(childOfTop("Item2"));
    tap("Item2");
    ContractInfoForm* info = front<ContractInfoForm>();
    ASSERT_TRUE(info) << "the cast shows whom it found";
    EXPECT_EQ(dynamic_cast<TextView&>(*info->findChild("Info1")).text(), villainInfoText(*villain));
    EXPECT_TRUE(villain->isLocated());
    EXPECT_EQ(hero().spells()->count("FindVillainSpell"), 0);
    saveShot("contract-finder.png");
    key(VK_ESCAPE);
    EXPECT_FALSE(front<ContractInfoForm>());
    EXPECT_EQ(hero().contract(), 4);
}

TEST_F(ContractIconSceneTest, TheTownOffersTheCheapestVillainsAndOkTakesAContract) {
    // West of the start lies Yarrowin.
    stepFrom({8, 31}, VK_LEFT);
    ASSERT_TRUE(isActiveScreen(&TownVisitScreen::instance()));
    tap("Item1");
    auto* town = dynamic_cast<TownForm*>(TownVisitScreen::instance().rootForm().get());
    ASSERT_TRUE(town);
    auto* choice = dynamic_cast<SelectContractForm*>(town->children().front().get());
    ASSERT_TRUE(choice) << "over the town's square";
    EXPECT_EQ(choice->numbers(), offeredVillains());
    ASSERT_EQ(choice->numbers().size(), 5u);
    const int first = choice->numbers()[0];
    saveShot("contract-choice-town.png");
    tap("OK");
    EXPECT_EQ(hero().contract(), first);
    EXPECT_FALSE(dynamic_cast<SelectContractForm*>(town->children().front().get()));
    key(VK_ESCAPE);
    EXPECT_TRUE(isActiveScreen(adventureScreen()));
    EXPECT_TRUE(showsPicture(("Img\\Villains\\" + std::to_string(first) + ".0").c_str()));
}

} // namespace
