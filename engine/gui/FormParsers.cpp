// The small value parsers of form files: bounds, points and form colours.
#include "engine/gui/FormParsers.h"

#include <cstdio>

#include "engine/gui/Widget.h"

void applyFormBounds(Widget& widget, const NarrowString& value) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::sscanf(value.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom);
    widget.setBounds({left, top, right - left + 1, bottom - top + 1});
}

Point parseFormPoint(const NarrowString& value) {
    Point p;
    std::sscanf(value.c_str(), "%d,%d", &p.x, &p.y);
    return p;
}

void applyFormColor(Widget& widget, const NarrowString& value) {
    static constexpr const char* kStates[] = {"Norm", "Select", "Gray", "Pressed"};
    size_t hash = value.find('#');
    if (hash == NarrowString::npos)
        return;
    NarrowString state = value.substr(0, hash);
    for (int index = 0; index < 4; ++index) {
        if (state != kStates[index])
            continue;
        unsigned int argb = widget.color(index);
        std::sscanf(value.c_str() + hash + 1, "%X", &argb);
        widget.setColor(index, argb);
        return;
    }
}
