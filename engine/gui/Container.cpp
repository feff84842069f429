// Container: children, drawing and input order, focus, tab order, navigation and pop-ups.
#include "engine/gui/Container.h"

#include <algorithm>

#include "engine/gui/PopupForm.h"

namespace {

using WidgetList = std::vector<CountedRef<Widget>>;

// A result of -1 tells navigate that the key is no arrow, leaving Tab as the one other key that
// can move the focus.
int directionOf(KeyCode key) {
    if (isGuiKey(GuiKey::Up, key))
        return kDirectionUp;
    if (isGuiKey(GuiKey::Down, key))
        return kDirectionDown;
    if (isGuiKey(GuiKey::Left, key))
        return kDirectionLeft;
    if (isGuiKey(GuiKey::Right, key))
        return kDirectionRight;
    return -1;
}

// Whether candidate `c` lies in the focused child's column (up, down) or row (left, right).
bool inLine(const Rect& c, const Rect& f, int direction) {
    // The edges are inclusive and columns that merely touch count as in line. With f at x 0 and
    // both 10 wide, c at x 10 gives 19 - 0 < 20 and passes; c at x 11 gives 20 and fails.
    if (direction == kDirectionUp || direction == kDirectionDown)
        return std::max(c.x + c.w - 1, f.x + f.w - 1) - std::min(c.x, f.x) < c.w + f.w;
    // For a row, the candidate's middle must lie strictly inside the focused child: with f at y 0
    // and 20 high, middles 1 to 18 pass.
    int middle = c.y + c.h / 2;
    return f.y < middle && middle < f.y + f.h - 1;
}

} // namespace

Container::Container() = default;

Container::~Container() {
    // Children that others still hold must not point back at a container that is gone.
    for (const CountedRef<Widget>& child : m_children)
        disown(*child);
}

bool Container::hasChild(const Widget* widget) const {
    for (const CountedRef<Widget>& child : m_children)
        if (child.get() == widget)
            return true;
    return false;
}

// Expects the child to be in m_children already, because focus is tracked by searching that list.
// The first focusable child added while none has the focus receives it.
void Container::adopt(Widget& child) {
    child.setParent(this);
    child.copyColors(*this);
    if (child.isFocusable() && !focusedChild())
        moveFocus(&child);
}

// The front of the list is the top: it is drawn last and offered input first. Adding a widget that
// is already a child changes nothing, so this does not raise it.
void Container::addChildOnTop(const CountedRef<Widget>& widget) {
    if (!widget || hasChild(widget.get()))
        return;
    m_children.insert(m_children.begin(), widget);
    adopt(*widget);
}

void Container::addChildAtBottom(const CountedRef<Widget>& widget) {
    if (!widget || hasChild(widget.get()))
        return;
    m_children.push_back(widget);
    adopt(*widget);
}

void Container::removeChild(Widget* widget) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [widget](const CountedRef<Widget>& child) { return child.get() == widget; });
    if (it == m_children.end())
        return;
    // Erasing may drop the widget's last reference; callers that go on using it hold their own.
    CountedRef<Widget> removed = *it;
    m_children.erase(it);
    // A widget kept by someone else must not point at a container it left: that one may be freed.
    disown(*removed);
    requestRedraw();
}

void Container::removeAllChildren() {
    if (m_children.empty())
        return;
    // The list is emptied before any child is let go, so code that runs while a child is released
    // sees a container without children.
    WidgetList removed;
    removed.swap(m_children);
    for (const CountedRef<Widget>& child : removed)
        disown(*child);
    requestRedraw();
}

void Container::disown(Widget& child) const {
    // The child may already belong to another container, whose link must stay.
    if (child.parent() == this)
        child.setParent(nullptr);
}

CountedRef<Widget> Container::childAt(Point p) {
    // Holds the container itself, as a child's code may drop the last outside reference to it
    // during the walk.
    CountedRef<Container> self(this);
    WidgetList children = m_children;
    for (const CountedRef<Widget>& child : children) {
        CountedRef<Widget> found = child->childAt(p);
        // An invisible find does not end the search; the children further back are still asked.
        if (found && found->isVisible())
            return found;
    }
    return nullptr;
}

void Container::draw() {
    WidgetList children = m_children;
    // Back to front, so that the front child is painted over the others.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isVisible())
            (*it)->draw();
}

// Stylus and characters go to every visible child, front to back, until one takes them. The walk
// runs over a copy of the list that holds each child, and skips children removed meanwhile.
bool Container::onStylus(const StylusEvent& event) {
    CountedRef<Container> self(this);
    WidgetList children = m_children;
    for (const CountedRef<Widget>& child : children)
        if (hasChild(child.get()) && child->isVisible() && child->onStylus(event))
            return true;
    return false;
}

bool Container::onChar(char16_t c) {
    CountedRef<Container> self(this);
    WidgetList children = m_children;
    for (const CountedRef<Widget>& child : children)
        if (hasChild(child.get()) && child->isVisible() && child->onChar(c))
            return true;
    return false;
}

void Container::tick() {
    CountedRef<Container> self(this);
    WidgetList children = m_children;
    // Hidden children get no ticks, so a button's pending click waits until the button is visible
    // again.
    for (const CountedRef<Widget>& child : children)
        if (hasChild(child.get()) && child->isVisible())
            child->tick();
}

bool Container::pressDefaultButton(KeyCode key, bool down) {
    if (m_defaultButton.empty() || !down || !isGuiKey(GuiKey::Start, key))
        return false;
    CountedRef<Widget> button = findChild(m_defaultButton);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    // Focus comes first because Button::onKey accepts the start key only from a focused button,
    // unless it is the button's bound key.
    moveFocus(button.get());
    // When the button declines the key, onKey goes on to the other children, but the focus stays
    // moved.
    return button->onKey(key, down);
}

CountedRef<Widget> Container::modalPopup() const {
    // Searched front to back, so with several pop-ups open the topmost one gets the keys.
    for (const CountedRef<Widget>& child : m_children)
        if (child->isVisible() && dynamic_cast<const PopupForm*>(child.get()))
            return child;
    return nullptr;
}

bool Container::onKey(KeyCode key, bool down) {
    CountedRef<Container> self(this);
    // An open modal pop-up takes every key before anything beneath it, the default button included:
    // Enter meant for a box must not also press the screen's default button.
    if (CountedRef<Widget> popup = modalPopup())
        return popup->onKey(key, down);
    if (pressDefaultButton(key, down))
        return true;
    CountedRef<Widget> focused = focusedChild();
    if (focused && focused->onKey(key, down))
        return true;
    // Copied only now, since the focused child's handler may have changed the list.
    WidgetList children = m_children;
    for (const CountedRef<Widget>& child : children) {
        // The focused child has already declined. The others are asked as well so that a button's
        // bound key works without focus.
        if (child == focused || !hasChild(child.get()) || !child->isVisible())
            continue;
        if (child->onKey(key, down))
            return true;
    }
    // Key releases never move the focus.
    return down && navigate(key);
}

bool Container::navigate(KeyCode key) {
    CountedRef<Widget> target;
    int direction = directionOf(key);
    if (direction < 0) {
        if (!isGuiKey(GuiKey::Tab, key))
            return false;
        // Tab steps forward in each navigation mode.
        target = nextInTabOrder(+1);
    } else if (m_navigationMode == kNavigateFree) {
        target = spatialNeighbour(direction, true);
    } else if (m_navigationMode == kNavigateVert) {
        // Left and right leave the target null in this mode, so navigate reports them as unused.
        if (direction == kDirectionUp || direction == kDirectionDown)
            target = nextInTabOrder(direction == kDirectionDown ? +1 : -1);
    } else if (m_navigationMode == kNavigateHoriz) {
        if (direction == kDirectionLeft || direction == kDirectionRight)
            target = nextInTabOrder(direction == kDirectionRight ? +1 : -1);
    }
    // The target may be the child that already has the focus; the key then counts as used although
    // nothing moves.
    if (!target)
        return false;
    moveFocus(target.get());
    return true;
}

CountedRef<Widget> Container::findChild(const NarrowString& name) const {
    return childNamed(name);
}

CountedRef<Widget> Container::childNamed(const NarrowString& name) const {
    for (const CountedRef<Widget>& child : m_children)
        if (child->name() == name)
            return child;
    return nullptr;
}

bool Container::sendToChild(const NarrowString& name, GuiMessage& message) {
    CountedRef<Widget> child = findChild(name);
    if (!child)
        return false;
    return sendGuiMessage(this, child.get(), message);
}

CountedRef<Widget> Container::focusedChild() const {
    for (const CountedRef<Widget>& child : m_children)
        if (child->isFocused())
            return child;
    return nullptr;
}

// Null takes the focus away without giving it to another child.
void Container::moveFocus(Widget* widget) {
    CountedRef<Widget> focused = focusedChild();
    if (focused.get() == widget && widget)
        return;
    // Held because taking the focus from the old child may run code that releases the new one.
    CountedRef<Widget> target(widget);
    // The old child lets go first, so focusedChild does not meet two focused children.
    if (focused)
        focused->setFocus(false);
    if (target)
        target->setFocus(true);
}

CountedRef<Widget> Container::firstFocusable() const {
    // Once a tab order is set only its names count: if none of them can take the focus the result
    // is null, even when other children could.
    if (!m_tabOrder.empty()) {
        for (const NarrowString& name : m_tabOrder) {
            CountedRef<Widget> child = childNamed(name);
            if (child && child->isFocusable())
                return child;
        }
        return nullptr;
    }
    for (const CountedRef<Widget>& child : m_children)
        if (child->isFocusable())
            return child;
    return nullptr;
}

CountedRef<Widget> Container::nextInTabOrder(int step) const {
    CountedRef<Widget> focused = focusedChild();
    if (!focused)
        return firstFocusable();
    if (m_tabOrder.empty())
        return nextInList(step, *focused);
    auto it = std::find(m_tabOrder.begin(), m_tabOrder.end(), focused->name());
    // A focused child outside the tab order has no place to step from, so stepping begins again at
    // the first usable name.
    if (it == m_tabOrder.end())
        return firstFocusable();
    int count = static_cast<int>(m_tabOrder.size());
    int start = static_cast<int>(it - m_tabOrder.begin());
    // Adding count keeps the index from going negative: with 4 names, a step of -1 from 0 gives (0
    // - 1 + 4) % 4 = 3. The loop ends on returning to start, which a single name does at once.
    for (int i = (start + step + count) % count; i != start; i = (i + step + count) % count) {
        CountedRef<Widget> child = childNamed(m_tabOrder[i]);
        if (child && child->isFocusable())
            return child;
    }
    // No other name can take the focus, so it stays where it is.
    return focused;
}

CountedRef<Widget> Container::nextInList(int step, const Widget& focused) const {
    int count = static_cast<int>(m_children.size());
    int start = 0;
    // Needs no end test as long as the caller passes a widget found in m_children, as
    // nextInTabOrder does.
    while (m_children[start].get() != &focused)
        ++start;
    for (int i = (start + step + count) % count; i != start; i = (i + step + count) % count)
        if (m_children[i]->isFocusable())
            return m_children[i];
    return m_children[start];
}

CountedRef<Widget> Container::spatialNeighbour(int direction, bool wrap) const {
    CountedRef<Widget> focused = focusedChild();
    if (!focused)
        return firstFocusable();
    const Rect& f = focused->bounds();
    WidgetList candidates;
    for (const CountedRef<Widget>& child : m_children)
        if (child->isFocusable() && inLine(child->bounds(), f, direction))
            candidates.push_back(child);
    // The focused child is normally in line with itself and so among the candidates; one entry
    // alone then means there is nowhere to go.
    if (candidates.size() < 2)
        return nullptr;
    bool vertical = direction == kDirectionUp || direction == kDirectionDown;
    // Stable, so children with equal centres keep their list order and each stays reachable in
    // turn.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [vertical](const CountedRef<Widget>& a, const CountedRef<Widget>& b) {
                         Point ca = a->bounds().center();
                         Point cb = b->bounds().center();
                         return vertical ? ca.y < cb.y : ca.x < cb.x;
                     });
    auto it = std::find(candidates.begin(), candidates.end(), focused);
    // A very low child can miss its own row: at a height of 2 its middle is not strictly inside,
    // so the focus starts over.
    if (it == candidates.end())
        return firstFocusable();
    if (direction == kDirectionDown || direction == kDirectionRight) {
        if (++it != candidates.end())
            return *it;
        // With centres at y 10, 30 and 50, down from 50 wraps to 10.
        return wrap ? candidates.front() : nullptr;
    }
    if (it != candidates.begin())
        return *--it;
    return wrap ? candidates.back() : nullptr;
}

// The text is names separated by "," with an optional "/" + mode ("Vert", "Horiz"; anything else is
// free navigation). Without a "/" the mode stays as it was. Names are taken exactly as written; the
// named children that exist become focusable and the first of them gets the focus.
void Container::setTabOrder(const NarrowString& text) {
    // Cleared before the text is read, so an empty text removes the order and Tab then follows the
    // child list.
    m_tabOrder.clear();
    NarrowString names = text;
    NarrowString::size_type slash = text.rfind('/');
    // "OK,Cancel/Vert" gives two names and vertical navigation. The last slash counts, so an
    // earlier one stays part of a name.
    if (slash != NarrowString::npos) {
        names = text.substr(0, slash);
        NarrowString mode = text.substr(slash + 1);
        m_navigationMode = mode == "Horiz" ? kNavigateHoriz : mode == "Vert" ? kNavigateVert : kNavigateFree;
    }
    if (names.empty())
        return;
    NarrowString::size_type begin = 0;
    while (begin <= names.size()) {
        NarrowString::size_type comma = names.find(',', begin);
        if (comma == NarrowString::npos) {
            // A comma at the very end adds no empty name, but two in a row do: "a,,b" gives three
            // entries, the middle one empty.
            if (begin < names.size())
                m_tabOrder.push_back(names.substr(begin));
            break;
        }
        m_tabOrder.push_back(names.substr(begin, comma - begin));
        begin = comma + 1;
    }
    bool focusGiven = false;
    for (const NarrowString& name : m_tabOrder) {
        CountedRef<Widget> child = childNamed(name);
        // An unknown name stays in m_tabOrder and is passed over when stepping. A child added
        // later under that name is found, but is not made focusable here.
        if (!child)
            continue;
        child->makeFocusable();
        if (!focusGiven) {
            moveFocus(child.get());
            focusGiven = true;
        }
    }
}

void openPopup(const CountedRef<Widget>& popup, Container& parent) {
    if (!popup)
        return;
    // Done before adding, so that adopt can already give the pop-up the focus when no other child
    // has it.
    popup->makeFocusable();
    // The top place matters twice: the pop-up is drawn over its siblings, and modalPopup finds it
    // before older ones.
    parent.addChildOnTop(popup);
    // Asked for explicitly, since adopt leaves the focus alone when another child holds it.
    popup->requestFocus();
}
