// GameForm: the current game form, the standard buttons and esc, game widget types, focus cycling.
#include "game/world/GameForm.h"

#include <cassert>

#include "engine/gui/GuiManager.h"

namespace {

// Tracks the form now showing and lets game code add its own widget types to form files. The
// constructor records the new form in a plain pointer that owns nothing, and current() turns it
// into a counted reference. Widget creation looks in the table of makers first and falls back to
// the engine's factory. Esc and the "Cancel" button both end in the virtual onCancel, which
// derived forms override.
GameForm* s_current = nullptr;

// The names are fixed here and only the makers change at run time, so a new type needs a row
// before setGameWidgetMaker can install it.
GameWidgetType s_gameWidgetTypes[] = {
    {"ContractInfo", nullptr}, {"WeaponInfo", nullptr}, {"SpellInfo", nullptr},
    {"MapPieces", nullptr},    {"GoldInfo", nullptr},   {"ImageX", nullptr},
    {"Map", nullptr},          {"Puzzle", nullptr},     {"TextAutoScroll", nullptr},
    {"BattleField", nullptr},
};

GameWidgetType* findGameWidgetType(const NarrowString& type) {
    for (GameWidgetType& entry : s_gameWidgetTypes)
        if (type == entry.type)
            return &entry;
    return nullptr;
}

} // namespace

std::span<const GameWidgetType> gameWidgetTypes() {
    return s_gameWidgetTypes;
}

bool isGameWidgetType(const NarrowString& type) {
    return findGameWidgetType(type) != nullptr;
}

void setGameWidgetMaker(const NarrowString& type, GameWidgetMaker make) {
    GameWidgetType* entry = findGameWidgetType(type);
    assert(entry && "not a game widget type");
    if (entry)
        entry->make = make;
}

CountedRef<Widget> makeGameWidget(const NarrowString& type) {
    const GameWidgetType* entry = findGameWidgetType(type);
    return entry && entry->make ? entry->make() : nullptr;
}

GameForm::GameForm() {
    s_current = this;
}

GameForm::~GameForm() {
    // A newer form may already have taken the pointer, and destroying the older one must not clear
    // it.
    if (s_current == this)
        s_current = nullptr;
}

void GameForm::setCurrent(GameForm* form) {
    s_current = form;
}

CountedRef<GameForm> GameForm::current() {
    // An unheld form is being built or destroyed; a reference taken now would free it when dropped.
    if (!s_current || s_current->refCount() == 0)
        return nullptr;
    return s_current;
}

bool GameForm::onKey(KeyCode key, bool down) {
    // A child's key handler may drop the last outside reference to this form, and onCancel is
    // still to be called on it.
    CountedRef<GameForm> self(this);
    if (Form::onKey(key, down))
        return true;
    return down && isGuiKey(GuiKey::Esc, key) && onCancel();
}

bool GameForm::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Hide") {
        if (GuiManager* manager = guiManager())
            manager->hide();
        return true;
    }
    if (sender == "Cancel") {
        CountedRef<GameForm> self(this);
        return onCancel();
    }
    return false;
}

CountedRef<Widget> GameForm::createWidget(const NarrowString& type) {
    if (CountedRef<Widget> widget = makeGameWidget(type))
        return widget;
    return Form::createWidget(type);
}

bool GameForm::onCancel() {
    return false;
}

CountedRef<Widget> GameForm::focusableChild(const char* name) const {
    CountedRef<Widget> child = findChild(name);
    return child && child->isFocusable() ? child : nullptr;
}

CountedRef<Widget> GameForm::cycleFocus(const char* const names[], int count, int step) {
    if (count <= 0)
        return nullptr;
    int focused = -1;
    for (int i = 0; i < count; ++i)
        if (CountedRef<Widget> child = findChild(names[i])) {
            // Must come before the searches below, since focusableChild skips a child that is not
            // focusable.
            child->makeFocusable();
            if (child->isFocused())
                focused = i;
        }
    // Only the sign of step counts, and zero goes backwards.
    int delta = step > 0 ? 1 : -1;
    if (focused < 0) {
        // From the end the step leads away from, every name included.
        for (int n = 0, i = delta > 0 ? 0 : count - 1; n < count; ++n, i += delta)
            if (CountedRef<Widget> child = focusableChild(names[i]))
                return child;
        return nullptr;
    }
    // Adding count keeps the index from going negative: with 3 names, focus on 0 and step -1, it
    // tries 2, then 1, and stops at 0. The focused child itself is never returned.
    for (int i = (focused + delta + count) % count; i != focused; i = (i + delta + count) % count)
        if (CountedRef<Widget> child = focusableChild(names[i]))
            return child;
    return nullptr;
}

bool closeOnCancel(Widget& popup, const GuiMessage& message) {
    if (message.name != "Button" || message.senderName() != "Cancel")
        return false;
    // Leaving the parent may drop the pop-up's last other reference.
    CountedRef<Widget> self(&popup);
    popup.removeFromParent();
    return true;
}
