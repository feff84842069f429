// The credits: a pop-up with two fixed texts over the current game form, from the form "Cred".
#pragma once

#include "engine/gui/PopupForm.h"

// Ticks the pop-up stays when it closes by itself.
constexpr int kCreditsTicks = 10;

class CreditsForm : public ClosablePopupForm {
public:
    CreditsForm() = default;

    // "Cancel" closes the pop-up.
    bool handleMessage(GuiMessage& message) override;
    // Counts down and closes at the tenth tick when the credits close by themselves; otherwise
    // nothing happens (the children are not ticked).
    void tick() override;
    // The small font, the two texts and their justify code "LT" for "OV" and "Prog"; the caption of
    // "Cancel".
    void onLoaded() override;

    int countdown() const { return m_countdown; }

private:
    int m_countdown = kCreditsTicks;
};

// Opens the credits over the current game form; `autoClose` makes them close by themselves.
void showCredits(bool autoClose);
