// The report of a data check.
#include "tools/datacheck/DataReport.h"

// Keeps findings in the order they are added and prints them in that order, without sorting or
// merging duplicates.
void DataReport::add(const NarrowString& file, int line, const NarrowString& text) {
    m_findings.push_back({file, line, text});
}

// File and text must match in the same finding; the file name is compared whole, the text by
// substring.
bool DataReport::mentions(const NarrowString& file, const NarrowString& part) const {
    for (const Finding& f : m_findings)
        if (f.file == file && f.text.find(part) != NarrowString::npos)
            return true;
    return false;
}

void DataReport::print(std::FILE* out) const {
    for (const Finding& f : m_findings) {
        if (f.line > 0)
            std::fprintf(out, "%s:%d: %s\n", f.file.c_str(), f.line, f.text.c_str());
        else
            std::fprintf(out, "%s: %s\n", f.file.c_str(), f.text.c_str());
    }
}
