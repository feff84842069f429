// The rules for forms with a numeric field: a vertical tab order, no default button, no layer over it.
#include "tools/datacheck/FormKeyRules.h"

#include <algorithm>

void FormKeyRules::element(Kind kind, int line) {
    m_elements.push_back({kind, line});
}

void FormKeyRules::bounds(int left, int top, int right, int bottom) {
    // Bounds that come before any element are dropped; back() on an empty vector would be
    // undefined.
    if (m_elements.empty())
        return;
    Element& e = m_elements.back();
    e.left = left;
    e.top = top;
    e.right = right;
    e.bottom = bottom;
}

void FormKeyRules::tabOrder(const NarrowString& value, int line) {
    size_t slash = value.rfind('/');
    // Each call overwrites both fields, so "A,B/Vert" followed by a plain "A,B" ends as not
    // vertical.
    m_vertical = slash != NarrowString::npos && value.substr(slash + 1) == "Vert";
    m_tabOrderLine = line;
}

void FormKeyRules::defaultButton(const NarrowString& name, int line) {
    // 0 stands for no default button, so real line numbers have to start at 1.
    m_defaultButtonLine = name.empty() ? 0 : line;
}

bool FormKeyRules::overlap(const Element& a, const Element& b) {
    // Corners are inclusive, so a right edge at 20 and a left edge at 20 share a column and
    // overlap. An element without bounds keeps 0,0,-1,-1 and overlaps nothing that starts at 0 or
    // beyond.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void FormKeyRules::report(DataReport& report, const NarrowString& file) const {
    auto field = std::find_if(m_elements.begin(), m_elements.end(),
                              [](const Element& e) { return e.kind == Kind::NumField; });
    if (field == m_elements.end())
        return;
    // Also true when the form has no tab order at all; the warning then points at the first
    // numeric field.
    if (!m_vertical)
        report.add(
            file, m_tabOrderLine ? m_tabOrderLine : field->line,
            "warning: a form with a numeric field wants a \"/Vert\" tab order: otherwise left and right "
            "change the value and also move the focus");
    if (m_defaultButtonLine)
        report.add(
            file, m_defaultButtonLine,
            "warning: a form with a numeric field wants no default button: it takes Enter from the field");
    // Starts at the first field found and goes through later ones too. Only layers listed before a
    // field count, and each covering pair gives its own warning: one layer over two later fields
    // is reported twice.
    for (auto f = field; f != m_elements.end(); ++f) {
        if (f->kind != Kind::NumField)
            continue;
        for (auto layer = m_elements.begin(); layer != f; ++layer)
            if (layer->kind == Kind::Layer && overlap(*layer, *f))
                report.add(file, layer->line,
                           "warning: this layer is listed before the numeric field of line " +
                               std::to_string(f->line) +
                               " that it covers: it takes the pen, so the value cannot be dragged");
    }
}
