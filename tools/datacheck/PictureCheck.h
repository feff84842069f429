// PictureCheck: whether picture names resolve to S16 files that the game's image loader reads.
#pragma once

#include <map>
#include <optional>

#include "engine/core/Strings.h"
#include "tools/datacheck/DataReport.h"

class PictureCheck {
public:
    explicit PictureCheck(DataReport& report) : m_report(report) {}

    // Checks the picture `name` (a resource name without extension, as loadImage takes it); a
    // problem is reported at every place that names the picture. True when it loads.
    bool check(const NarrowString& name, const NarrowString& file, int line);
    // The same for a picture drawn in one map cell (a site, the hero, an inventory piece), which must
    // be 48 x 48 as well.
    bool checkMapCell(const NarrowString& name, const NarrowString& file, int line);

    // The pictures checked so far, each counted once.
    int checkedCount() const { return static_cast<int>(m_problems.size()); }

private:
    std::optional<NarrowString> problemOf(const NarrowString& name);

    DataReport& m_report;
    // Each name's problem, or nothing when it loads.
    std::map<NarrowString, std::optional<NarrowString>> m_problems;
};
