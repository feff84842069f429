// The animation table: animation names mapped to their definitions, from anim.ini and from game code.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/Strings.h"
#include "engine/graphics/AnimationClip.h"

struct AnimationDef {
    // The image name of the first frame (for loadImage).
    NarrowString firstFrame;
    int count = 1;
    // Timer ticks each frame is shown.
    int delay = 1;
};

// With animations disabled clips load only their first frame and never advance.
void setAnimationsEnabled(bool on);
bool animationsEnabled();

// Rebuilds the table from "anim.ini" (through the resource lookup; missing: "Resource not found: %s").
void loadAnimations();
// Rebuilds the table from the text of an anim.ini: every top-level section with a String "Name1st"
// defines the animation of its name ("Count", "Delay": ints, default 1). The definitions that game
// code made survive for every name the text does not define.
void loadAnimationsFromText(ReadBuffer& text);

// Stores or replaces a definition made by game code (units, villains).
void defineAnimation(const NarrowString& name, const AnimationDef& definition);
bool animationExists(const NarrowString& name);
// The definition of that name (case-sensitive), or null; valid until the table next changes.
const AnimationDef* findAnimation(const NarrowString& name);
// A new clip of the definition's frames and delay, or null when the name is not defined.
CountedRef<AnimationClip> createAnimation(const NarrowString& name);

// Empties the table, forgets the code's definitions and enables animations (tests).
void resetAnimations();
