// AnimationClip: frame loading by trailing number, drawing and playback at the timer rate.
#include "engine/graphics/AnimationClip.h"

#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"

NarrowString nextFrameName(NarrowString name) {
    for (auto i = name.size(); i-- > 0;) {
        if (name[i] != '9') {
            ++name[i];
            break;
        }
        name[i] = '0';
    }
    return name;
}

void AnimationClip::loadFrames(int count, const NarrowString& firstName) {
    NarrowString name = firstName;
    for (; count > 0; --count) {
        m_frames.push_back({1, loadImage(name)});
        if (!animationsEnabled())
            break;
        name = nextFrameName(name);
    }
}

void AnimationClip::setFrameDelays(int ticks) {
    for (Frame& frame : m_frames)
        frame.delay = ticks;
}

void AnimationClip::clearFrames() {
    m_frames.clear();
    m_currentFrame = 0;
    m_countdown = 0;
}

CountedRef<RleSprite> AnimationClip::frameImage(int i) const {
    if (i < 0 || i >= frameCount())
        return nullptr;
    return m_frames[i].image;
}

int AnimationClip::totalDuration() const {
    int total = 0;
    for (const Frame& frame : m_frames)
        total += frame.delay;
    return total;
}

void AnimationClip::setFrame(int i) {
    // An index outside the frames would be read by the next draw and advance.
    if (i == m_currentFrame || i < 0 || i >= frameCount())
        return;
    m_currentFrame = i;
    setRedrawFlag(true);
}

void AnimationClip::setPosition(Point p) {
    if (p == m_position)
        return;
    m_position = p;
    setRedrawFlag(true);
}

void AnimationClip::setDrawMode(int mode) {
    if (mode == m_drawMode)
        return;
    m_drawMode = mode;
    setRedrawFlag(true);
}

void AnimationClip::draw() const {
    if (m_frames.empty())
        return;
    m_frames[m_currentFrame].image->draw(m_position, m_drawMode);
}

void AnimationClip::advance() {
    if (m_paused || !animationsEnabled() || m_frames.empty())
        return;
    int before = m_countdown;
    // A clip that never changes frame keeps counting; held at 0 it behaves the same and cannot wrap.
    m_countdown = before > 0 ? before - 1 : 0;
    if (before >= 2)
        return;
    int next = (m_currentFrame + 1) % frameCount();
    if (next == m_currentFrame)
        return;
    m_currentFrame = next;
    m_countdown = m_frames[next].delay;
    setRedrawFlag(true);
}
