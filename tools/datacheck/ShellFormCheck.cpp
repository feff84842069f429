// The start menu's and the credits' forms: loaded by their own form classes, with the children,
// their kinds and their texts that those classes expect.
#include <functional>
#include <vector>

#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/TextView.h"
#include "game/shell/Credits.h"
#include "game/shell/StartMenu.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"

namespace {

struct ChildKind {
    const char* name;
    bool (*is)(Widget&);
};

template <typename T> bool isA(Widget& widget) {
    return dynamic_cast<T*>(&widget) != nullptr;
}

const ChildKind kButton = {"a button", isA<Button>};
const ChildKind kLabel = {"a label", isA<Label>};
// Several lines of text need a text view; a label draws one line.
const ChildKind kTextView = {"a text view", isA<TextView>};

struct ExpectedChild {
    const char* name;
    const ChildKind& kind;
};

struct ShellForm {
    const char* form;
    std::function<CountedRef<Form>()> make;
    std::vector<ExpectedChild> children;
    // A pop-up's panel: an unnamed picture layer, the last element (drawn under the others).
    bool panelLast;
};

const std::vector<ShellForm>& shellForms() {
    static const std::vector<ShellForm> forms = {
        {"Start",
         [] { return CountedRef<Form>(makeRef<StartForm>().get()); },
         {{"New Game", kButton},
          {"Load Game", kButton},
          {"Cred", kButton},
          {"Language", kButton},
          {"Options", kButton},
          {"Exit", kButton},
          {"Orvane", kLabel}},
         false},
        {"Cred",
         [] { return CountedRef<Form>(makeRef<CreditsForm>().get()); },
         {{"OV", kTextView}, {"Prog", kTextView}, {"Cancel", kButton}},
         true},
    };
    return forms;
}

void checkChildren(CheckContext& context, const ShellForm& shell, Form& form, const NarrowString& file) {
    for (const ExpectedChild& expected : shell.children) {
        CountedRef<Widget> child = form.findChild(expected.name);
        if (!child) {
            context.report.add(file, 0,
                               NarrowString("no \"") + expected.name + "\": the form class needs " +
                                   expected.kind.name + " of that name");
            continue;
        }
        if (!expected.kind.is(*child))
            context.report.add(file, 0,
                               NarrowString("\"") + expected.name + "\" is not " + expected.kind.name);
        if (child->text().empty())
            context.report.add(file, 0, NarrowString("\"") + expected.name + "\" gets no text");
        context.checkGlyphs(child->text(), file, 0);
    }
    if (!shell.panelLast)
        return;
    const auto& children = form.children();
    auto* layer = children.empty() ? nullptr : dynamic_cast<Image*>(children.back().get());
    if (!layer || !layer->image() || !layer->name().empty())
        context.report.add(file, 0, "the last element is not the pop-up's panel (a Layer with a picture)");
}

} // namespace

void checkShellForms(CheckContext& context) {
    for (const ShellForm& shell : shellForms()) {
        const NarrowString file = NarrowString("Forms\\") + shell.form + "\\form.txt";
        if (!resourceExists(file)) {
            context.report.add(file, 0, "not found: the game loads it");
            continue;
        }
        CountedRef<Form> form;
        if (auto fatal = captureFatal([&] {
                form = shell.make();
                form->load(shell.form);
            })) {
            continue; // the form check reports why the game's loading stops
        }
        checkChildren(context, shell, *form, file);
    }
}
