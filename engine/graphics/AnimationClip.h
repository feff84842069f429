// AnimationClip: one playing animation, its own loaded frames, position, draw mode and countdown.
#pragma once

#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefObject.h"
#include "engine/core/Strings.h"
#include "engine/graphics/RleSprite.h"

class AnimationClip : public RefObject {
public:
    // Appends `count` frames of one tick each: the image `firstName`, then the names that follow it
    // by their trailing number ("...08", "...09", "...10"). With animations disabled only the first
    // frame is loaded. Every clip loads its own images; the image cache is not used.
    void loadFrames(int count, const NarrowString& firstName);
    // Every frame is shown for `ticks` timer ticks.
    void setFrameDelays(int ticks);
    void clearFrames();

    int frameCount() const { return static_cast<int>(m_frames.size()); }
    // A new reference to frame i's image; null outside 0..frameCount() - 1.
    CountedRef<RleSprite> frameImage(int i) const;
    // The sum of all frame delays in ticks.
    int totalDuration() const;

    int currentFrame() const { return m_currentFrame; }
    // The countdown stays as it is; an index outside the frames is ignored.
    void setFrame(int i);
    Point position() const { return m_position; }
    void setPosition(Point p);
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode);
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    // Draws the current frame at the position with the draw mode; nothing without frames.
    void draw() const;
    // One timer tick: after the current frame's delay the next frame (after the last, the first)
    // becomes current and a redraw is requested.
    void advance();

private:
    struct Frame {
        int delay;
        CountedRef<RleSprite> image;
    };

    std::vector<Frame> m_frames;
    int m_currentFrame = 0;
    int m_countdown = 0;
    bool m_paused = false;
    Point m_position{0, 0};
    int m_drawMode = 0;
};

// The name of the frame after `name`: its last character goes up by one, a '9' turning into '0' and
// carrying into the character before it. A carry out of the first character is dropped.
NarrowString nextFrameName(NarrowString name);
