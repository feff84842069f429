// Container: a widget that holds, stacks and focuses other widgets, and opens pop-ups.
#pragma once

#include <vector>

#include "engine/gui/Widget.h"

// Navigation modes (the tab-order suffix "/Vert" or "/Horiz").
constexpr int kNavigateFree = 0;
constexpr int kNavigateVert = 1;
constexpr int kNavigateHoriz = 2;

// Spatial directions.
constexpr int kDirectionUp = 0;
constexpr int kDirectionDown = 1;
constexpr int kDirectionLeft = 2;
constexpr int kDirectionRight = 3;

// Children are kept front (topmost: drawn last, offered input first) to back. A container holds a
// counted reference to each child and to the child it is calling, so a child may remove itself (or
// a sibling) from inside its own handler.
class Container : public Widget {
public:
    Container();
    ~Container() override;

    CountedRef<Widget> childAt(Point p) override;
    void draw() override;
    bool onStylus(const StylusEvent& event) override;
    bool onKey(KeyCode key, bool down) override;
    bool onChar(char16_t c) override;
    void tick() override;
    // Moves the focus for the tab and direction GUI keys; true when a target was found.
    virtual bool navigate(KeyCode key);

    // A null widget is ignored; adding requests no redraw.
    void addChildOnTop(const CountedRef<Widget>& widget);
    void addChildAtBottom(const CountedRef<Widget>& widget);
    // Removes and requests a redraw when the widget is a child; otherwise nothing. A removed widget
    // no longer names this container as its parent.
    void removeChild(Widget* widget);
    void removeAllChildren();
    const std::vector<CountedRef<Widget>>& children() const { return m_children; }
    bool hasChild(const Widget* widget) const;

    // The first direct child of exactly that name, or null.
    CountedRef<Widget> findChild(const NarrowString& name) const;
    // findChild, then sendGuiMessage with this container as the sender; false without such a child.
    bool sendToChild(const NarrowString& name, GuiMessage& message);

    CountedRef<Widget> focusedChild() const;
    void moveFocus(Widget* widget);
    CountedRef<Widget> firstFocusable() const;
    // step +1 or -1.
    CountedRef<Widget> nextInTabOrder(int step) const;
    CountedRef<Widget> spatialNeighbour(int direction, bool wrap) const;

    int navigationMode() const { return m_navigationMode; }
    void setNavigationMode(int mode) { m_navigationMode = mode; }
    const std::vector<NarrowString>& tabOrder() const { return m_tabOrder; }
    // "name,name,.../Mode": see the tab-order rules in Container.cpp.
    void setTabOrder(const NarrowString& text);
    const NarrowString& defaultButton() const { return m_defaultButton; }
    void setDefaultButton(const NarrowString& name) { m_defaultButton = name; }

private:
    void adopt(Widget& child);
    // Clears the child's parent link when it points here.
    void disown(Widget& child) const;
    // The front-most visible modal pop-up among the children, or null.
    CountedRef<Widget> modalPopup() const;
    CountedRef<Widget> childNamed(const NarrowString& name) const;
    CountedRef<Widget> nextInList(int step, const Widget& focused) const;
    bool pressDefaultButton(KeyCode key, bool down);

    std::vector<CountedRef<Widget>> m_children;
    int m_navigationMode = kNavigateFree;
    std::vector<NarrowString> m_tabOrder;
    NarrowString m_defaultButton;
};

// Makes the pop-up focusable, adds it on top of `parent` and gives it the focus there.
void openPopup(const CountedRef<Widget>& popup, Container& parent);
