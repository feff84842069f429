// DataReport: the problems a data check found, each naming its file and line.
#pragma once

#include <cstdio>
#include <vector>

#include "engine/core/Strings.h"

struct Finding {
    NarrowString file;
    // 0 when the problem belongs to the whole file.
    int line = 0;
    NarrowString text;
};

class DataReport {
public:
    void add(const NarrowString& file, int line, const NarrowString& text);

    const std::vector<Finding>& findings() const { return m_findings; }
    bool empty() const { return m_findings.empty(); }
    // Whether a finding of that file has a text containing `part` (tests).
    bool mentions(const NarrowString& file, const NarrowString& part) const;
    // One "file:line: text" a line (the line left out when it is 0), in the order they were found.
    void print(std::FILE* out) const;

private:
    std::vector<Finding> m_findings;
};
