// The hero's picture on the adventure map and the boxes the hero's troubles open.
#include "game/world/MainHero.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Widget.h"
#include "game/world/MessageBoxForm.h"

namespace {

// The message box's blue would hide the warning among the other notices.
constexpr DWORD kWarningColor = 0xFF7F0000;

// The pictures (Img\Main\<name>.Layer N) and the animation of each travel mode, by its number.
struct ModeLook {
    const char* pictures;
    const char* animation;
};
constexpr ModeLook kModeLooks[] = {{"cav", "MainHeroLand"}, {"sail", "Sail"}, {"fly", "MainHeroAir"}};

// The mode's number indexes the table directly, so the rows must stay in the order of TravelMode:
// Land 0 gives "cav", Water 1 "sail", Fly 2 "fly". A new mode needs a row here as well.
const ModeLook& lookOf(TravelMode mode) {
    return kModeLooks[int(mode)];
}

} // namespace

NarrowString MainHero::stillImage() const {
    return NarrowString("Img\\Main\\") + lookOf(m_travelMode).pictures + ".Layer 4";
}

// Each call replaces the clip, so the mirroring has to be set again on the new one. moveTo
// therefore calls this after it has settled the facing.
void MainHero::selectAnimation() {
    m_animation = createAnimation(lookOf(m_travelMode).animation);
    if (m_animation)
        m_animation->setDrawMode(m_facingLeft ? mirrorDrawMode() : kDrawNormal);
}

void MainHero::draw(Point screen) const {
    if (m_justMoved) {
        if (CountedRef<RleSprite> still = getImage(stillImage()))
            still->draw(screen, m_facingLeft ? mirrorDrawMode() : kDrawNormal);
        // Returns even when the still picture could not be had, so the animation never shows in
        // its place during that tick.
        return;
    }
    if (m_animation) {
        m_animation->setPosition(screen);
        m_animation->draw();
    }
}

void MainHero::tick() {
    // The flag goes by value, since runStepTime clears m_pendingStep before it lets the time run.
    if (m_pendingStep.waiting)
        runStepTime(m_pendingStep.slow);
    if (m_justMoved) {
        m_justMoved = false;
        requestRedraw();
    } else if (m_animation) {
        m_animation->advance();
    }
}

void MainHero::disgrace() {
    m_siegeWeapons = false;
    setTravelMode(TravelMode::Land);
    moveToContinent(0, m_start);
    m_army->parse("Peasants:20");
    if (CountedRef<InfoBox> box = openMessageBox<InfoBox>(translate("Disgraced"), "Continue", ""))
        box->setJustify("LC");
}

void MainHero::warnOutOfControl() {
    WideString text;
    CountedRef<Squad> largest;
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> squad = m_army->squad(i);
        if (!squad || !squad->isOutOfControl())
            continue;
        if (text.empty())
            text = translate("Attention! Warriors are out of control:");
        text += u"\n - " + translate(squad->unit().id);
        // Size is measured by the leadership a squad takes, not by heads: 10 units of lead 50
        // (500) outweigh 100 of lead 3 (300). On a tie the earlier slot stays.
        if (!largest || std::int64_t(squad->count()) * squad->unit().lead >
                            std::int64_t(largest->count()) * largest->unit().lead)
            largest = squad;
    }
    if (!largest)
        return;
    CountedRef<InfoBox> box = openMessageBox<InfoBox>(text, "Continue", largest->unit().imageName());
    if (!box)
        return;
    box->setName("OutOfControl_Warning");
    box->setColor(kColorBackground, kWarningColor);
    box->setJustify("LC");
}
