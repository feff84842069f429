// The strike's animation and the "HALF" label over a struck cell, and how the form adds them.
#include "game/combat/BattleEffects.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/Renderer.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"

namespace {

// Shows short-lived widgets over a struck cell: an animation, and a label on a coloured panel. The
// form gives each effect the cell's bounds and puts it on top of its children; drawing centres on
// those bounds. Every tick lowers a countdown, and the effect removes itself from its parent when
// that runs out.
constexpr DWORD kHalfBackground = 0xFFC00000;
constexpr DWORD kHalfText = 0xFFFFFFFF;

} // namespace

void StrikeEffect::setAnimation(const NarrowString& name) {
    m_clip = createAnimation(name);
    // A clip of several frames stays for its total duration; a missing or single-frame one stays
    // for kStrikeTicks.
    m_countdown = m_clip && m_clip->frameCount() > 1 ? m_clip->totalDuration() : kStrikeTicks;
}

void StrikeEffect::draw() {
    if (!m_clip)
        return;
    CountedRef<RleSprite> frame = m_clip->frameImage(m_clip->currentFrame());
    if (!frame)
        return;
    Size size = frame->getSize();
    Point centre = bounds().center();
    frame->draw({centre.x - size.w / 2, centre.y - size.h / 2}, kDrawNormal);
}

void StrikeEffect::tick() {
    // Holds a reference for the whole call, since removal from the parent may release the last
    // other one.
    CountedRef<StrikeEffect> self(this);
    if (m_clip)
        m_clip->advance();
    if (--m_countdown <= 0)
        removeFromParent();
}

void HalfEffect::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    WideString text = translate("HALF");
    // Kept so that the painter gets its own font back after the label.
    CountedRef<Font> previous = painter->font();
    painter->setFont(font());
    Size size = painter->measureText(text);
    Rect box{0, 0, size.w, size.h};
    box.centerOn(bounds().center());
    Rect panel = box;
    panel.inflate(2, 2);
    painter->setColor(kHalfBackground);
    painter->fillRect(panel);
    painter->setColor(kHalfText);
    painter->drawText({box.x, box.y}, text);
    painter->setFont(previous);
}

void HalfEffect::tick() {
    CountedRef<HalfEffect> self(this);
    if (--m_countdown <= 0)
        removeFromParent();
}

Rect BattleForm::cellRect(Point cell) const {
    CountedRef<BattleField> board = field();
    // Without a board the rectangle is empty.
    return board ? board->cellBounds(cell) : Rect{0, 0, 0, 0};
}

void BattleForm::addEffect(const CountedRef<Widget>& effect, Point cell) {
    effect->setBounds(cellRect(cell));
    addChildOnTop(effect);
    requestRedraw();
}

void BattleForm::addStrike(const NarrowString& animation, Point cell) {
    CountedRef<StrikeEffect> effect = makeRef<StrikeEffect>();
    effect->setAnimation(animation);
    addEffect(effect, cell);
}
