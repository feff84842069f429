// Forms loaded by the form classes that the game loads them with: the children those classes expect,
// each of its kind and with its text, and a pop-up's panel listed last.
#pragma once

#include <functional>
#include <vector>

#include "engine/gui/Form.h"
#include "tools/datacheck/CheckContext.h"

struct ChildKind {
    const char* name;
    bool (*is)(Widget&);
};

template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

extern const ChildKind kButton;
extern const ChildKind kLabel;
extern const ChildKind kImage;
extern const ChildKind kEdit;
extern const ChildKind kRadio;
extern const ChildKind kCheckBox;
extern const ChildKind kAnimation;
extern const ChildKind kNumField;
extern const ChildKind kContractIcon;
extern const ChildKind kWeaponIcon;
extern const ChildKind kSpellIcon;
extern const ChildKind kPiecesIcon;
extern const ChildKind kGoldIcon;
// Several lines of text need a text view; a label draws one line.
extern const ChildKind kTextView;

struct ExpectedChild {
    const char* name;
    const ChildKind& kind;
    // The form class gives it a text (a caption, a value).
    bool text = true;
};

struct FormClass {
    const char* form;
    std::function<CountedRef<Form>()> make;
    std::vector<ExpectedChild> children;
    // A pop-up's panel: an unnamed picture layer, the last element (drawn under the others).
    bool panelLast;
    // Checks of the form's own.
    std::function<void(CheckContext&, Form&, const NarrowString&)> more = nullptr;
};

// Each form of the list made by its class and loaded: a missing form file is reported, one whose
// loading stops is left to the form check; then its children and its own checks.
void checkFormClasses(CheckContext& context, const std::vector<FormClass>& forms);
