// Pictures: found through the resource chains, then read by the game's own image loader.
#include "tools/datacheck/PictureCheck.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "tools/datacheck/FatalCapture.h"

bool PictureCheck::check(const NarrowString& name, const NarrowString& file, int line) {
    auto found = m_problems.find(name);
    if (found == m_problems.end())
        found = m_problems.emplace(name, problemOf(name)).first;
    if (found->second)
        m_report.add(file, line, *found->second);
    return !found->second;
}

std::optional<NarrowString> PictureCheck::problemOf(const NarrowString& name) {
    const NarrowString resource = name + defaultImageExtension();
    if (!resourceExists(resource))
        return "picture \"" + name + "\" not found (no " + resource + ")";
    if (auto fatal = captureFatal([&] { loadImage(name); }))
        return "picture \"" + name + "\" does not load: " + *fatal;
    return std::nullopt;
}
