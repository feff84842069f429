// The hero information screen: the portrait, name and title, ten figures, the artifacts found and the
// four continents, from which a hero at sea sails to another continent.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gui/Image.h"
#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"
#include "game/world/MessageBoxForm.h"

class InfoScreen : public Screen {
public:
    // An InfoForm loaded from the form "Info".
    CountedRef<Widget> createForm() override;
};

// The one information screen, kept to the end of the run.
InfoScreen& infoScreen();

// Remembers the active screen to return to and shows the information screen.
void showHeroInfoScreen();

// One of the ten figures: its label (a language key and the child's name) and its value now.
struct HeroFigure {
    const char* label;
    std::int64_t value;
};
// The ten figures in the order they are drawn.
std::array<HeroFigure, 10> heroFigures();

class InfoForm : public GameForm {
public:
    // The children first; a pen lifted where none takes it leaves the screen.
    bool onStylus(const StylusEvent& event) override;
    // Every key redraws (the focus frame of the cells follows the keys).
    bool onKey(KeyCode key, bool down) override;
    // "Header" leaves; a continent cell offers the journey there.
    bool handleMessage(GuiMessage& message) override;
    // The portrait, the empty inventory, the artifacts, the continents and the header's caption.
    void onLoaded() override;
    // The "Back" picture, then the hero's name and the figures in their children's bounds.
    void drawBackground() override;
    // "ImageX" is the inventory cell; everything else as every game form.
    CountedRef<Widget> createWidget(const NarrowString& type) override;
    // Back to the screen the information was opened from.
    bool onCancel() override;

private:
    void showPictures();
    void drawFigures() const;
    void offerTravel(int continent);
};

// An inventory or continent cell: a picture that acts as a button.
class ImageX : public Image {
public:
    // The picture; in keyboard mode a focused cell also shows "Img\$HiCell".
    void draw() override;
    // A pen lifted inside sends "Button" to the parent.
    bool onStylus(const StylusEvent& event) override;
    // In keyboard mode the GUI "select" key going down sends "Button".
    bool onKey(KeyCode key, bool down) override;

private:
    void press();
};

// "Travel to <NAME>?": "Yes" returns to the adventure screen and sails to the continent.
class TravelBox : public MessageBoxForm {
public:
    explicit TravelBox(int continent) : m_continent(continent) {}

    bool onButton(const NarrowString& button) override;

private:
    int m_continent;
};
