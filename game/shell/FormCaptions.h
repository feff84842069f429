// Captions of word buttons and labels: a form class gives each listed child its translated name.
#pragma once

#include <initializer_list>

#include "engine/gui/Container.h"

// Each listed child that the form has gets the translation of its name as its text and the justify
// code; a missing child is skipped.
void captionWithNames(Container& form, std::initializer_list<const char*> names, const char* justify);
