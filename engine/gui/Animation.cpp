// Animation: a widget that plays one animation clip at its top-left corner.
#include "engine/gui/Animation.h"

#include "engine/graphics/AnimationTable.h"

// Passes the widget's position, drawing and ticks on to the clip it holds, and does nothing more
// while it holds none. Both messages end in setClip, which places and rewinds the new clip; later
// moves reach it through setBounds.
void Animation::setBounds(const Rect& bounds) {
    Widget::setBounds(bounds);
    if (m_clip)
        m_clip->setPosition({bounds.x, bounds.y});
}

void Animation::draw() {
    if (m_clip)
        m_clip->draw();
}

bool Animation::handleMessage(GuiMessage& message) {
    if (message.name == "SetAnimation") {
        CountedRef<AnimationClip> clip = makeRef<AnimationClip>();
        clip->loadFrames(message.intArg, message.textArg);
        setClip(clip);
        return true;
    }
    if (message.name == "SetAnimationID") {
        // A null result empties the widget, and the message still counts as handled.
        setClip(createAnimation(message.textArg));
        return true;
    }
    return false;
}

void Animation::tick() {
    if (m_clip)
        m_clip->advance();
}

void Animation::setClip(const CountedRef<AnimationClip>& clip) {
    m_clip = clip;
    if (!m_clip)
        return;
    m_clip->setPosition({bounds().x, bounds().y});
    m_clip->setFrame(0);
}
