// Forms loaded by the game's own form classes: the children each class needs, of their kinds and with
// the texts the class gives them, and a pop-up's panel listed last.
#pragma once

#include <functional>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Form.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "tools/datacheck/CheckContext.h"

struct ChildKind {
    const char* name;
    bool (*is)(Widget&);
};

template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

inline const ChildKind kButton = {"a button", isA<Button>};
inline const ChildKind kLabel = {"a label", isA<Label>};
inline const ChildKind kImage = {"an image", isA<Image>};

struct ExpectedChild {
    const char* name;
    const ChildKind& kind;
    // The form class gives it a text (a caption, a value).
    bool text = true;
};

struct ShellForm {
    const char* form;
    std::function<CountedRef<Form>()> make;
    std::vector<ExpectedChild> children;
    // A pop-up's panel: an unnamed picture layer, the last element (drawn under the others).
    bool panelLast;
    // Checks of the form's own.
    std::function<void(CheckContext&, Form&, const NarrowString&)> more = nullptr;
};

// Loads each form ("Forms\<form>\form.txt") by its class and checks what the class needs; a missing
// form is reported, one whose loading stops is left to the form check.
void checkFormClasses(CheckContext& context, const std::vector<ShellForm>& forms);
