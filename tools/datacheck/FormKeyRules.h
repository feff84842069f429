// The art guide's rules for forms with a numeric field, which load fine but play badly with keys
// and the pen: the data check warns about them.
#pragma once

#include <vector>

#include "engine/core/Strings.h"
#include "tools/datacheck/DataReport.h"

class FormKeyRules {
public:
    enum class Kind { Layer, NumField, Other };

    // Fed with the form file's lines as the loader reads them.
    void element(Kind kind, int line);
    // The inclusive corners of the element opened last.
    void bounds(int left, int top, int right, int bottom);
    // Only the last tab order counts; without a "/" the navigation stays free.
    void tabOrder(const NarrowString& value, int line);
    // An empty name takes the default button away again.
    void defaultButton(const NarrowString& name, int line);

    // One warning per broken rule, when the form has a numeric field.
    void report(DataReport& report, const NarrowString& file) const;

private:
    struct Element {
        Kind kind;
        int line;
        int left = 0, top = 0, right = -1, bottom = -1;
    };
    static bool overlap(const Element& a, const Element& b);

    std::vector<Element> m_elements;
    bool m_vertical = false;
    int m_tabOrderLine = 0;
    int m_defaultButtonLine = 0;
};
