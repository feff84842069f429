// Captions of word buttons and labels from their names.
#include "game/shell/FormCaptions.h"

void captionWithNames(Container& form, std::initializer_list<const char*> names, const char* justify) {
    for (const char* name : names) {
        CountedRef<Widget> child = form.findChild(name);
        if (!child)
            continue;
        child->setTextKey(name);
        child->setJustify(justify);
    }
}
