// The recruit screen: the screen of a dwelling's recruit form, and the way back to the screen it came
// from.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/RecruitDwelling.h"

class RecruitScreen : public Screen {
public:
    // Built on first use; lives until exit.
    static RecruitScreen& instance();

    // A WarriorsForm of the remembered dwelling, loaded from the form "Warriors".
    CountedRef<Widget> createForm() override;

    void open(const CountedRef<RecruitDwelling>& dwelling);
    // The screen that was active when the recruit screen opened (null for none).
    Screen* returnScreen() const { return m_returnScreen; }

private:
    RecruitScreen() = default;

    CountedRef<RecruitDwelling> m_dwelling;
    Screen* m_returnScreen = nullptr;
};

// Remembers the dwelling and the active screen, and makes the recruit screen the active one.
void showWarriorsScreen(const CountedRef<RecruitDwelling>& dwelling);
