// The image cache: the default extension, the load-mode marker, and purging unheld images.
#include "engine/graphics/ImageCache.h"

#include <map>

namespace {

NarrowString& extensionSetting() {
    static NarrowString extension = ".tga";
    return extension;
}

std::map<NarrowString, CountedRef<RleSprite>>& cache() {
    static std::map<NarrowString, CountedRef<RleSprite>> images;
    return images;
}

} // namespace

void setDefaultImageExtension(const NarrowString& extension) {
    extensionSetting() = extension;
}

NarrowString defaultImageExtension() {
    return extensionSetting();
}

int imageLoadMode(const NarrowString& name) {
    size_t slash = name.rfind('\\');
    size_t first = slash == NarrowString::npos ? 0 : slash + 1;
    char marker = first < name.size() ? name[first] : '\0';
    if (marker == '#')
        return 0;
    if (marker == '$')
        return 2;
    return 1;
}

void purgeImageCache() {
    auto& images = cache();
    for (auto it = images.begin(); it != images.end();) {
        if (it->second->refCount() == 1)
            it = images.erase(it);
        else
            ++it;
    }
}

size_t imageCacheSize() {
    return cache().size();
}

void clearImageCache() {
    cache().clear();
}
