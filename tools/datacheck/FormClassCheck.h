// The check of a form against what its form class expects: the children by name and kind, the texts
// the class gives them, and a pop-up's panel listed last.
#pragma once

#include <functional>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"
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
inline const ChildKind kEdit = {"an edit", isA<Edit>};
inline const ChildKind kRadio = {"a radio button", isA<RadioButton>};
inline const ChildKind kCheckBox = {"a check box", isA<CheckBox>};
// Several lines of text need a text view; a label draws one line.
inline const ChildKind kTextView = {"a text view", isA<TextView>};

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

// Runs `body` on the main configuration of the data set as a game's screens see it (its animations,
// units and the status icons, a Knight as the hero), then leaves no trace of it; nothing runs when
// the configuration cannot be read.
void withGameConfiguration(CheckContext& context, const std::function<void()>& body);

// Loads each form through its class (a form the game cannot load is the form check's to report) and
// checks it against the class's expectations.
void checkFormClasses(CheckContext& context, const std::vector<ShellForm>& forms);
