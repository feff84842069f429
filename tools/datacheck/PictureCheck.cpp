// Pictures: found through the resource chains, then read by the game's own image loader.
#include "tools/datacheck/PictureCheck.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "tools/datacheck/FatalCapture.h"

// Decides once per name whether a picture is usable and remembers the verdict, so repeated names
// cost no second load but are reported for every caller. problemOf looks for the resource before
// loading it, which gives a missing file its own message instead of the loader's.
bool PictureCheck::check(const NarrowString& name, const NarrowString& file, int line) {
    auto found = m_problems.find(name);
    if (found == m_problems.end())
        found = m_problems.emplace(name, problemOf(name)).first;
    if (found->second)
        m_report.add(file, line, *found->second);
    return !found->second;
}

bool PictureCheck::checkMapCell(const NarrowString& name, const NarrowString& file, int line) {
    if (!check(name, file, line))
        return false;
    // The size is judged apart from the remembered verdict: a 32 x 48 picture fails here, yet
    // check() still returns true for it.
    Size size = getImage(name)->getSize();
    if (size.w == 48 && size.h == 48)
        return true;
    m_report.add(
        file, line,
        formatString("picture \"%s\" is %d x %d, not a map cell's 48 x 48", name.c_str(), size.w, size.h));
    return false;
}

std::optional<NarrowString> PictureCheck::problemOf(const NarrowString& name) {
    const NarrowString resource = name + defaultImageExtension();
    if (!resourceExists(resource))
        return "picture \"" + name + "\" not found (no " + resource + ")";
    if (auto fatal = captureFatal([&] { loadImage(name); }))
        return "picture \"" + name + "\" does not load: " + *fatal;
    return std::nullopt;
}
