// The screens that end a game: the winner's with the final score and the one of a game lost when
// the days ran out. Each shows its text scrolling by itself and ends the program when left.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

class WinnerScreen : public Screen {
public:
    // A WinnerForm loaded from the form "Winner".
    CountedRef<Widget> createForm() override;
};

class FailScreen : public Screen {
public:
    // A FailForm loaded from the form "Fail".
    CountedRef<Widget> createForm() override;
};

WinnerScreen& winnerScreen();
FailScreen& failScreen();
// Switch to the end screens; nothing remembers where the game was.
void showWinnerScreen();
void showFailScreen();
// Makes these the screens that the world's end seams show.
void registerGameEndScreens();

// The winner's form; the fail screen's differs only in its text.
class WinnerForm : public GameForm {
public:
    WinnerForm() = default;

    // "Exit" leaves (ends the program); the rest goes to the game form.
    bool handleMessage(GuiMessage& message) override;
    // Takes away an out-of-control warning opened on the form, then ticks the children.
    void tick() override;
    // "Click here to exit" on "Exit"; "Congratulations, <NAME>. Final Score: <N>" on "Text".
    void onLoaded() override;
    // "TextAutoScroll" is this form's own type.
    CountedRef<Widget> createWidget(const NarrowString& type) override;
    // Ends the program.
    bool onCancel() override;

protected:
    // The caption of "Exit" and the text of "Text" with its justify code.
    void fill(const WideString& text);
};

class FailForm : public WinnerForm {
public:
    FailForm() = default;

    // "<NAME>, you have failed!" on "Text".
    void onLoaded() override;
};

// The end texts: the translated key with "<N>" filled before "<NAME>", so that a hero named "<N>"
// keeps the name.
WideString winnerText();
WideString failText();
