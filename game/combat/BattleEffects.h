// The short-lived widgets over a struck cell: the strike's animation and the "HALF" label. Each
// counts down its ticks and then removes itself from its parent.
#pragma once

#include "engine/graphics/AnimationClip.h"
#include "engine/gui/Widget.h"

// Ticks of a strike whose animation is missing or has one frame only.
constexpr int kStrikeTicks = 25;
// Ticks of the "HALF" label, about 0.8 s.
constexpr int kHalfTicks = 5;

class StrikeEffect : public Widget {
public:
    // The clip of that animation (none when it is not defined) and its length in ticks.
    void setAnimation(const NarrowString& name);
    // The clip's frame centred on the widget.
    void draw() override;
    void tick() override;

    int countdown() const { return m_countdown; }
    const CountedRef<AnimationClip>& clip() const { return m_clip; }

private:
    CountedRef<AnimationClip> m_clip;
    int m_countdown = kStrikeTicks;
};

class HalfEffect : public Widget {
public:
    // The translated "HALF" in white on a red box centred on the widget.
    void draw() override;
    void tick() override;

    int countdown() const { return m_countdown; }

private:
    int m_countdown = kHalfTicks;
};
