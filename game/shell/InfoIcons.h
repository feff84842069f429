// The adventure screen's status icons: the contract, the siege weapons, the spell book, the map
// pieces found and the gold; each draws the hero's state at every frame and, tapped or selected
// while focused, sends its message to the form.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gui/Animation.h"
#include "game/shell/PuzzleMap.h"

// Draws the focus frame over a status icon that has the focus: "Img\$HiCell" and two white outlines.
void drawIconFocusFrame(const Widget& icon);
// A pen up inside the bounds activates; nothing else is taken.
bool iconStylusActivates(const Widget& icon, const StylusEvent& event);
// A key-down of the GUI "select" or "start" key while focused activates.
bool iconKeyActivates(const Widget& icon, KeyCode key, bool down);
// The icon's message, without arguments, to its parent.
void sendIconMessage(Widget& icon, const char* message);

// The animated icons: a picture of their own when the thing is missing, else a clip.
class InfoIconWidget : public Animation {
public:
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    // Sends the icon's message to its parent.
    virtual void activate() = 0;

protected:
    // The picture at the top-left corner, then the focus frame.
    void drawUnavailable(const char* picture);
    // A clip of the named animation made once, on first need, at the top-left corner; then its frame.
    void drawNamedClip(const char* animation);
};

// The villain under contract; "Img\UI\NoContract" without a contract.
class ContractInfo : public InfoIconWidget {
public:
    void draw() override;
    void activate() override;

private:
    // The contract the clip shows; -1000 before the first.
    int m_shownContract = -1000;
};

// The siege weapons; "Img\UI\NoWeapon" without them.
class WeaponInfo : public InfoIconWidget {
public:
    void draw() override;
    void activate() override;
};

// The spell book; "Img\UI\NoSpell" while the hero cannot use spells.
class SpellInfo : public InfoIconWidget {
public:
    void draw() override;
    void activate() override;
};

// The icons without a clip take input as the animated ones do.
class PlainInfoIcon : public Widget {
public:
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    virtual void activate() = 0;
};

// The puzzle map in miniature: a brick over every piece not yet uncovered.
class MapPieces : public PlainInfoIcon {
public:
    void draw() override;
    void activate() override;

    // Bit PX of row PY is set for an uncovered piece; rebuilt from the hero's finds at every frame.
    void rebuildPieces();
    const std::array<std::uint8_t, kPuzzleSide>& pieces() const { return m_pieces; }

private:
    // A find's "PX" and "PY" from `section`.`id` of the configuration; a find outside the puzzle is
    // ignored.
    void uncover(const char* section, const NarrowString& id);

    std::array<std::uint8_t, kPuzzleSide> m_pieces{};
};

// The gold in thousands over "Img\UI\gold"; a recruit form previews the rest after a purchase.
class GoldInfo : public PlainInfoIcon {
public:
    void draw() override;
    // "TmpGold": the preview gold (-1: the hero's own); still reported not handled.
    bool handleMessage(GuiMessage& message) override;
    void activate() override;

    // The number drawn: the preview gold when 0 or more, else the hero's, in thousands.
    int shownThousands() const;

private:
    int m_previewGold = -1;
};

// Installs the five icons' makers in the game forms' widget table.
void registerInfoIcons();
