// SplashWidget: the frame shown while random maps are made (a blue field, a yellow frame, two lines).
#pragma once

#include "engine/gui/Widget.h"

class SplashWidget : public Widget {
public:
    void draw() override;
};
