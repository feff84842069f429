// Screen: activation, idle, ticks, forwarding to the root form and the drag-and-drop recogniser.
#include "engine/gui/Screen.h"

#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/DragRecord.h"

namespace {

int squaredDistance(Point a, Point b) {
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    return dx * dx + dy * dy;
}

int s_dispatchDepth = 0;
bool s_purgePending = false;

// Lives across one call into a screen's form and is declared before the reference that holds the
// form. A screen switch inside the call cannot purge the old form's pictures, which that reference
// still holds; the purge runs here, once the outermost call has released the form.
class DispatchScope {
public:
    DispatchScope() { ++s_dispatchDepth; }
    ~DispatchScope() {
        if (--s_dispatchDepth > 0 || !s_purgePending)
            return;
        s_purgePending = false;
        purgeImageCache();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

} // namespace

DragRecord& dragRecord() {
    static DragRecord s_record;
    return s_record;
}

void Screen::idle() {
    render();
}

void Screen::render() {
    CountedRef<Widget> form = m_rootForm;
    renderIfRequested(form);
}

bool Screen::tick() {
    DispatchScope scope;
    CountedRef<Widget> form = m_rootForm;
    if (!form)
        return false;
    form->tick();
    return true;
}

void Screen::activate(bool on) {
    if (on) {
        m_rootForm = createForm();
        requestRedraw();
        return;
    }
    // A press or drag on this screen's widgets ends with the screen: they belong to the form dropped here.
    dragRecord().clear();
    m_rootForm.reset();
    if (s_dispatchDepth > 0)
        s_purgePending = true;
    else
        purgeImageCache();
}

bool Screen::onKey(KeyCode key, bool down) {
    DispatchScope scope;
    CountedRef<Widget> form = m_rootForm;
    return form && form->onKey(key, down);
}

bool Screen::onChar(char16_t c) {
    DispatchScope scope;
    CountedRef<Widget> form = m_rootForm;
    return form && form->onChar(c);
}

bool Screen::onStylus(const StylusEvent& event) {
    DispatchScope scope;
    CountedRef<Widget> form = m_rootForm;
    if (!form)
        return false;
    DragRecord& drag = dragRecord();
    drag.current = {event.x, event.y};
    if (drag.state == kDragPressed)
        return dragWhilePressed(event, form);
    if (drag.state == kDragging)
        return dragWhileDragging(event, form);
    if (event.type == kStylusDown) {
        drag.widget = form->childAt(drag.current);
        if (drag.widget) {
            drag.state = kDragPressed;
            drag.press = drag.current;
        }
    }
    return form->onStylus(event);
}

bool Screen::dragWhilePressed(const StylusEvent& event, const CountedRef<Widget>& form) {
    DragRecord& drag = dragRecord();
    if (event.type == kStylusUp) {
        drag.clear();
        return form->onStylus(event);
    }
    if (squaredDistance(drag.press, drag.current) <= kDragThreshold)
        return form->onStylus(event);
    CountedRef<Widget> widget = drag.widget;
    // A handler that switched screens has cleared the record meanwhile; then no drag starts.
    if (widget && widget->startDrag(drag) && drag.widget == widget) {
        drag.state = kDragging;
        return true;
    }
    drag.clear();
    return form->onStylus(event);
}

bool Screen::dragWhileDragging(const StylusEvent& event, const CountedRef<Widget>& form) {
    DragRecord& drag = dragRecord();
    if (event.type == kStylusDown)
        return form->onStylus(event);
    CountedRef<Widget> widget = drag.widget;
    if (event.type == kStylusUp) {
        if (widget)
            widget->drop(drag);
        drag.clear();
        return true;
    }
    if (widget && !widget->onDrag(drag))
        drag.clear();
    return true;
}
