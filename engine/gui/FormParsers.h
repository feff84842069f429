// The small value parsers of form files: bounds, points and form colours.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Strings.h"

class Widget;

// "left,top,right,bottom", all inclusive, as the widget's bounds.
void applyFormBounds(Widget& widget, const NarrowString& value);
// "x,y"; numbers that are missing stay 0.
Point parseFormPoint(const NarrowString& value);
// "State#AARRGGBB" for Norm, Select, Gray or Pressed, as that colour of the widget; another state
// word, or no "#", changes nothing.
void applyFormColor(Widget& widget, const NarrowString& value);
