// Forms by their classes: the children and kinds the classes expect.
#include "tools/datacheck/FormClassCheck.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Animation.h"
#include "engine/gui/Button.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"
#include "game/shell/InfoIcons.h"
#include "tools/datacheck/FatalCapture.h"

const ChildKind kButton = {"a button", isA<Button>};
const ChildKind kLabel = {"a label", isA<Label>};
const ChildKind kImage = {"an image", isA<Image>};
const ChildKind kEdit = {"an edit", isA<Edit>};
const ChildKind kRadio = {"a radio button", isA<RadioButton>};
const ChildKind kCheckBox = {"a check box", isA<CheckBox>};
const ChildKind kAnimation = {"an animation", isA<Animation>};
const ChildKind kNumField = {"a numeric field", isA<NumField>};
const ChildKind kContractIcon = {"a ContractInfo", isA<ContractInfo>};
const ChildKind kWeaponIcon = {"a WeaponInfo", isA<WeaponInfo>};
const ChildKind kSpellIcon = {"a SpellInfo", isA<SpellInfo>};
const ChildKind kPiecesIcon = {"a MapPieces", isA<MapPieces>};
const ChildKind kGoldIcon = {"a GoldInfo", isA<GoldInfo>};
const ChildKind kTextView = {"a text view", isA<TextView>};

namespace {

void checkChildren(CheckContext& context, const FormClass& shell, Form& form, const NarrowString& file) {
    // Each expected child is tested on its own, so one pass reports everything that is absent or
    // wrong instead of stopping at the first finding.
    for (const ExpectedChild& expected : shell.children) {
        CountedRef<Widget> child = form.findChild(expected.name);
        if (!child) {
            context.report.add(file, 0,
                               NarrowString("no \"") + expected.name + "\": the form class needs " +
                                   expected.kind.name + " of that name");
            continue;
        }
        // A child of the wrong kind still goes through the text tests below, so it can bring more
        // than one finding.
        if (!expected.kind.is(*child))
            context.report.add(file, 0,
                               NarrowString("\"") + expected.name + "\" is not " + expected.kind.name);
        if (expected.text && child->text().empty())
            context.report.add(file, 0, NarrowString("\"") + expected.name + "\" gets no text");
        // Runs for whatever text the child holds, including one the class was not expected to set.
        context.checkGlyphs(child->text(), file, 0);
    }
    if (!shell.panelLast)
        return;
    const auto& children = form.children();
    // back() on an empty vector is undefined, hence the test for no children. An empty form and a
    // last element that is no Image both give null here and are reported alike.
    auto* layer = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
    if (!layer || !layer->image() || !layer->name().empty())
        context.report.add(file, 0, "the last element is not the pop-up's panel (a Layer with a picture)");
}

} // namespace

void checkFormClasses(CheckContext& context, const std::vector<FormClass>& forms) {
    for (const FormClass& shell : forms) {
        const NarrowString file = NarrowString("Forms\\") + shell.form + "\\form.txt";
        if (!resourceExists(file)) {
            context.report.add(file, 0, "not found: the game loads it");
            continue;
        }
        // Declared outside the lambda so that the loaded form outlives the capture and can be
        // examined below.
        CountedRef<Form> form;
        if (auto fatal = captureFatal([&] {
                // The form is made by its own class, not as a plain Form, because the texts
                // checked afterwards are those the class sets.
                form = shell.make();
                form->load(shell.form);
            })) {
            continue; // the form check reports why the game's loading stops
        }
        checkChildren(context, shell, *form, file);
        // An empty std::function throws when called, hence the test. The form's own checks run
        // even after checkChildren found a child absent, so they must not take any child for
        // granted.
        if (shell.more)
            shell.more(context, *form, file);
    }
}
