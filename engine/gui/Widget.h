// Widget: the base of everything the GUI draws and that takes stylus, key and character input.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Font.h"
#include "engine/gui/GuiMessage.h"
#include "engine/gui/Keys.h"
#include "engine/gui/StylusEvent.h"
#include "platform/Types.h"

class Container;
struct DragRecord;

// Widget flags.
constexpr int kWidgetDisabled = 1;
constexpr int kWidgetHidden = 2;
constexpr int kWidgetFocusable = 4;
constexpr int kWidgetFocused = 8;

// Colour indices.
constexpr int kColorNorm = 0;
constexpr int kColorSelect = 1;
constexpr int kColorGray = 2;
constexpr int kColorPressed = 3;
constexpr int kColorBackground = 4;
constexpr int kColorCount = 5;

class Widget : public Drawable {
public:
    Widget();
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Stores the name; no redraw.
    virtual void setName(const NarrowString& name);
    // Requests a redraw only when the text changes.
    virtual void setText(const WideString& text);
    // Inside the bounds.
    virtual bool hitTest(Point p) const;
    // No redraw.
    virtual void setBounds(const Rect& bounds);
    // The deepest widget under the point; here the widget itself when it is hit.
    virtual CountedRef<Widget> childAt(Point p);
    virtual void enable(bool on);
    virtual void show(bool on);
    // On takes effect only while the widget is focusable.
    virtual void setFocus(bool on);
    void draw() override {}
    virtual bool onStylus(const StylusEvent& event);
    virtual bool onKey(KeyCode key, bool down);
    virtual bool onChar(char16_t c);
    virtual bool handleMessage(GuiMessage& message);
    // One timer tick (166 ms).
    virtual void tick() {}
    // True when the widget accepts to be dragged.
    virtual bool startDrag(DragRecord& drag);
    // True to go on dragging.
    virtual bool onDrag(DragRecord& drag);
    virtual void drop(DragRecord& drag);

    const NarrowString& name() const { return m_name; }
    const WideString& text() const { return m_text; }
    const Rect& bounds() const { return m_bounds; }
    // Sets the text to the translation of `key`.
    void setTextKey(const NarrowString& key);

    Container* parent() const { return m_parent; }
    // Containers only.
    void setParent(Container* parent) { m_parent = parent; }
    // Asks the parent to remove this widget; safe from the widget's own handler, and twice.
    void removeFromParent();

    // The widget's font, or the default font when none is set.
    CountedRef<Font> font() const;
    // Null means the default font; a change requests a redraw.
    void setFont(const CountedRef<Font>& font);

    DWORD color(int index) const { return m_colors[index]; }
    // No redraw.
    void setColor(int index, DWORD argb) { m_colors[index] = argb; }
    void copyColors(const Widget& other);

    int flags() const { return m_flags; }
    bool hasFlags(int bits) const { return (m_flags & bits) == bits; }
    // Sets or clears the bits; nothing else.
    void setFlags(int bits, bool on);
    bool isEnabled() const { return !(m_flags & kWidgetDisabled); }
    bool isVisible() const { return !(m_flags & kWidgetHidden); }
    bool isFocused() const { return m_flags & kWidgetFocused; }
    // Flag 4 set, and neither hidden nor disabled.
    bool isFocusable() const;
    void makeFocusable() { setFlags(kWidgetFocusable, true); }
    // Focuses this widget inside every ancestor up to one that is already focused; false when the
    // chain of parents ends first (the normal case for a screen's root form).
    bool requestFocus();
    // Sends "SetJustify" with the code to the widget itself.
    void setJustify(const NarrowString& code);

private:
    Rect m_bounds;
    NarrowString m_name;
    WideString m_text;
    Container* m_parent = nullptr;
    int m_flags = 0;
    CountedRef<Font> m_font;
    DWORD m_colors[kColorCount];
};

// The colours new widgets start with: Norm, Select, Gray, Pressed, background (0 = no fill).
DWORD defaultColor(int index);
// Affects widgets built afterwards.
void setDefaultColor(int index, DWORD argb);
void resetDefaultColors();

// Sets the global redraw flag: the active screen draws one whole frame on the next idle step.
void requestRedraw();
