// The keys of the on-screen keyboard: character keys, mode keys, space and backspace, and the key
// that switches to the next layer.
#pragma once

#include <utility>
#include <vector>

#include "engine/gui/Button.h"

class VirtualKeyboard;

// A key face: raised or pressed, dark while active, with its caption centred.
class VKbdKey : public Button {
public:
    VKbdKey() = default;

    void draw() override;
    // The mode of the key's layer changed; the empty name is the base mode.
    virtual void onModeChange(const NarrowString& mode) = 0;
    // The size the key wants in its row: its caption plus 4 each way.
    virtual Size preferredSize();

    bool isActive() const { return m_active; }
    void setActive(bool on);

protected:
    // Types the character into the outermost container, as a hardware keyboard would.
    void type(char16_t c);

private:
    bool m_active = false;
};

// One alternative of a character key: the character it types in a mode.
using VKbdAltList = std::vector<std::pair<NarrowString, char16_t>>;

class VKbdCharKey : public VKbdKey {
public:
    explicit VKbdCharKey(VKbdAltList alternatives) : m_alternatives(std::move(alternatives)) {}

    // Types the first character of its caption (0 when the mode has none).
    void click() override;
    // The character of the mode, through the language's character map; empty without one.
    void onModeChange(const NarrowString& mode) override;
    // The widest of all alternatives.
    Size preferredSize() override;

    const VKbdAltList& alternatives() const { return m_alternatives; }

private:
    VKbdAltList m_alternatives;
};

class VKbdModeKey : public VKbdKey {
public:
    VKbdModeKey(const WideString& caption, NarrowString mode, char16_t prefix);

    // "ChangeVKbdMode" with its mode, or with the base mode while it is active.
    void click() override;
    void onModeChange(const NarrowString& mode) override;

    const NarrowString& mode() const { return m_mode; }
    char16_t prefix() const { return m_prefix; }

private:
    NarrowString m_mode;
    char16_t m_prefix;
};

class VKbdSpecialKey : public VKbdKey {
public:
    // "*Space" types 32 on a wide empty key, "*BS" types 8 on a key captioned "<-".
    static CountedRef<VKbdSpecialKey> space();
    static CountedRef<VKbdSpecialKey> backspace();

    VKbdSpecialKey(char16_t character, int width, const WideString& caption);

    void click() override;
    void onModeChange(const NarrowString&) override {}
    Size preferredSize() override;

    char16_t character() const { return m_character; }

private:
    char16_t m_character;
    int m_width;
};

class VKbdSwitchKey : public VKbdKey {
public:
    explicit VKbdSwitchKey(VirtualKeyboard& keyboard) : m_keyboard(&keyboard) {}

    // Shows the next layer (after the last, the first).
    void click() override;
    // Captioned with the next layer's name, always active.
    void onModeChange(const NarrowString& mode) override;
    // The widest layer name.
    Size preferredSize() override;

private:
    VirtualKeyboard* m_keyboard;
};
