// Captions of word buttons and labels from their names.
#include "game/shell/FormCaptions.h"

// Each name serves twice, as the child to find and as the translation key; use captionChild
// directly where the two differ.
void captionWithNames(Container& form, std::initializer_list<const char*> names, const char* justify) {
    for (const char* name : names)
        captionChild(form, name, name, justify);
}

void captionChild(Container& form, const char* child, const char* key, const char* justify) {
    CountedRef<Widget> widget = form.findChild(child);
    if (!widget)
        return;
    widget->setTextKey(key);
    widget->setJustify(justify);
}
