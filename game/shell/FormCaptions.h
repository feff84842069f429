// Captions of word buttons and labels: a form class gives each listed child its translated name.
#pragma once

#include <initializer_list>

#include "engine/gui/Container.h"

// Each listed child that the form has gets the translation of its name as its text and the justify
// code; a missing child is skipped.
void captionWithNames(Container& form, std::initializer_list<const char*> names, const char* justify);
// The child of that name, when the form has it, gets the translation of `key` and the justify code.
void captionChild(Container& form, const char* child, const char* key, const char* justify);
