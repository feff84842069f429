// Animation: a widget that plays one animation clip at its top-left corner.
#pragma once

#include "engine/graphics/AnimationClip.h"
#include "engine/gui/Widget.h"

class Animation : public Widget {
public:
    Animation() = default;

    // Also moves the clip to the new corner.
    void setBounds(const Rect& bounds) override;
    void draw() override;
    // "SetAnimation" (first frame file, frame count), "SetAnimationID" (a defined animation).
    bool handleMessage(GuiMessage& message) override;
    void tick() override;

    // Null leaves the widget empty; a clip starts at frame 0 at the widget's corner.
    void setClip(const CountedRef<AnimationClip>& clip);
    const CountedRef<AnimationClip>& clip() const { return m_clip; }

private:
    CountedRef<AnimationClip> m_clip;
};
