// The spell teacher's screen and its form "TeachSpell": buy the secrets of spell casting, or leave.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"
#include "game/world/TeachSpellObj.h"

class TeachSpellScreen : public Screen {
public:
    // A TeachSpellForm for the teacher last visited, loaded from the form "TeachSpell".
    CountedRef<Widget> createForm() override;

    void setTeacher(const CountedRef<TeachSpellObj>& teacher) { m_teacher = teacher; }
    const CountedRef<TeachSpellObj>& teacher() const { return m_teacher; }

private:
    CountedRef<TeachSpellObj> m_teacher;
};

// The one teacher screen, built on first use and kept to the end of the run.
TeachSpellScreen& teachSpellScreen();

class TeachSpellForm : public GameForm {
public:
    explicit TeachSpellForm(const CountedRef<TeachSpellObj>& teacher) : m_teacher(teacher) {}

    // The gnome's animation, the price, and "OK" enabled only when the hero has the gold.
    void onLoaded() override;
    // "OK" with the gold: the hero pays, may cast spells, and the teacher leaves the map. "OK" and
    // "Cancel" return to the adventure screen.
    bool handleMessage(GuiMessage& message) override;

private:
    CountedRef<TeachSpellObj> m_teacher;
};
