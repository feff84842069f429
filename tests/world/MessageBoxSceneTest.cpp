// Message boxes as the player meets them on the default data set: a question with the gnome's
// picture over a game form on the headless device, answered with esc, and a long notice that
// needs the whole width; both saved as pictures under the build folder.
#include <cstdlib>
#include <string>

#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/gui/Label.h"
#include "game/world/MessageBoxForm.h"
#include "platform/Messages.h"
#include "tests/world/DeviceSceneSupport.h"

namespace {

// The question of the scene: logs its answer and closes.
class LessonBox : public MessageBoxForm {
public:
    explicit LessonBox(CallLog& log) : m_log(log) {}
    bool onButton(const NarrowString& button) override {
        m_log.push_back(button);
        return false;
    }

private:
    CallLog& m_log;
};

// A game form standing in for a screen of play: a title, a unit's picture and two buttons.
CountedRef<Widget> buildCamp() {
    CountedRef<GameForm> form = makeRef<GameForm>();
    form->setBounds({0, 0, 320, 240});
    CountedRef<Label> title = makeRef<Label>();
    title->setBounds({0, 4, 320, 16});
    title->setText(u"The camp by the river");
    title->setJustify("CC");
    form->addChildAtBottom(title);
    for (int i = 0; i < 3; ++i) {
        CountedRef<Image> unit = makeRef<Image>();
        unit->setBounds({20 + 100 * i, 180, 48, 40});
        unit->setImage(getImage(i == 1 ? "Img\\Army\\Knights.Layer 1" : "Img\\Army\\Archers.Layer 1"));
        form->addChildAtBottom(unit);
    }
    return form;
}

class MessageBoxSceneTest : public DeviceSceneTest {
protected:
    LandscapeSink landscape;
    FunctionScreen camp{buildCamp};
};

TEST_F(MessageBoxSceneTest, AQuestionWithAPictureIsAnsweredNoByEsc) {
    switchScreen(&camp);
    CountedRef<LessonBox> box =
        openMessageBox<LessonBox>(u"A gnome sage offers lessons.\nPay 500 gold to learn a spell?", "Yes,No",
                                  "Img\\Army\\Gnomes.Layer 4", log);
    ASSERT_TRUE(box);
    box->setJustify("LC");
    step();
    ASSERT_EQ(box->children().size(), 4u) << "text, picture and two buttons";
    auto& text = dynamic_cast<TextView&>(*box->findChild("StaticText"));
    EXPECT_EQ(text.lineCount(), 2);
    Rect b = box->bounds();
    EXPECT_TRUE(shows(b.x, b.y, 0xFFFFFF00)) << "the frame";
    EXPECT_TRUE(shows(b.x + 3, b.bottom() - 3, 0xFF0000A8)) << "the panel";
    EXPECT_EQ(box->children()[1]->bounds(), (Rect{b.x + 10, b.y + 10, 48, 40})) << "the gnome's picture";
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("box-yes-no.png")));

    platform::headless::pressKey(VK_ESCAPE);
    step();
    EXPECT_EQ(log, CallLog{"No"});
    EXPECT_EQ(camp.rootForm()->parent(), nullptr);
    EXPECT_FALSE(dynamic_cast<Container&>(*camp.rootForm()).hasChild(box.get()));
    EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(MessageBoxSceneTest, ALongNoticeTakesTheWholeWidthAndClosesFromItsButton) {
    switchScreen(&camp);
    WideString notice = u"A new week begins. ";
    for (int i = 0; i < 4; ++i)
        notice += u"The dwellings of the valley are full again, the roads are dry and the scouts bring word "
                  u"of villains gathering in the north. ";
    CountedRef<InfoBox> box = openMessageBox<InfoBox>(notice, "Continue", "");
    ASSERT_TRUE(box);
    box->setJustify("LT");
    step();
    auto& text = dynamic_cast<TextView&>(*box->findChild("StaticText"));
    EXPECT_GT(text.textSize().w, 210) << "wrapped again at 280";
    EXPECT_LE(text.textSize().w, 280);
    EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath("box-info-rewrap.png")));

    Point button = box->findChild("Continue")->bounds().center();
    tapAt(button.x, button.y);
    EXPECT_FALSE(dynamic_cast<Container&>(*camp.rootForm()).hasChild(box.get()));
}

} // namespace
