// GameForm: the base of every root form of the game's screens, and the current game form through
// which game systems reach whatever screen is showing.
#pragma once

#include <span>

#include "engine/core/CountedRef.h"
#include "engine/gui/Form.h"

// A maker of one of the game's own form item types.
using GameWidgetMaker = CountedRef<Widget> (*)();

struct GameWidgetType {
    const char* type;
    // Null until the module that builds the widget installs its maker.
    GameWidgetMaker make;
};

// The game's own form item types, in one table that every game form and the data check share.
std::span<const GameWidgetType> gameWidgetTypes();
bool isGameWidgetType(const NarrowString& type);
// Installs the maker of one of the table's types.
void setGameWidgetMaker(const NarrowString& type, GameWidgetMaker make);
// A new widget of a game type whose maker is installed; null for any other type.
CountedRef<Widget> makeGameWidget(const NarrowString& type);

class GameForm : public Form {
public:
    // Makes the new form the current game form.
    GameForm();
    // The current game form, when it is this form, becomes none.
    ~GameForm() override;

    // Null for none. The start-up puts back an earlier form after building one in advance.
    static void setCurrent(GameForm* form);
    // The current game form, held for the caller's use; null when there is none (or while it is
    // still being built or already being destroyed). Senders test for null and then send nothing.
    static CountedRef<GameForm> current();

    // The children first; an unhandled GUI "esc" going down is onCancel.
    bool onKey(KeyCode key, bool down) override;
    // "Button" from "Hide" minimises the window; from "Cancel" it is onCancel. Game forms handle
    // their own messages first and pass the rest here.
    bool handleMessage(GuiMessage& message) override;
    // The game's own types, else the standard factory.
    CountedRef<Widget> createWidget(const NarrowString& type) override;
    // The request to leave the form ("Cancel" or esc); true when handled. Nothing here.
    virtual bool onCancel();

    // The next focusable child after the focused one among the listed names (step +1 or -1, wrapping),
    // or from the first (last) name when none of them is focused; null when there is none. Every
    // listed child is made focusable first. The caller moves the focus.
    CountedRef<Widget> cycleFocus(const char* const names[], int count, int step);

private:
    // The child of that name when it exists and is focusable.
    CountedRef<Widget> focusableChild(const char* name) const;
};

// A new pop-up of the form class over the current game form, then loaded from the form file `form`;
// nothing is built without a current game form (null).
template <typename Popup> CountedRef<Popup> openGamePopup(const NarrowString& form) {
    CountedRef<GameForm> parent = GameForm::current();
    if (!parent)
        return nullptr;
    CountedRef<Popup> popup = makeRef<Popup>();
    openPopup(popup, *parent);
    popup->load(form);
    return popup;
}

// "Button" from the pop-up's own "Cancel" closes the pop-up; true when the message was that.
bool closeOnCancel(Widget& popup, const GuiMessage& message);
