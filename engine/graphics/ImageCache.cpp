// The image cache and image loading through the resource chains.
#include "engine/graphics/ImageCache.h"

#include <map>

#include "engine/core/ResourceRegistry.h"
#include "engine/core/Stream.h"
#include "engine/graphics/Renderer.h"

namespace {

// Loads images by name through the resource chains and shares them by counted reference. A request
// looks in the map first and loads only on a miss, with the mode taken from the name and the
// extension appended. Entries are keyed by the name without extension, so a later change of
// extension does not reload images already cached.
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
    // For "ui\#logo" the marker is the "#" after the backslash. A name that is empty or ends in a
    // backslash has no such character and gets mode 1.
    size_t first = slash == NarrowString::npos ? 0 : slash + 1;
    char marker = first < name.size() ? name[first] : '\0';
    if (marker == '#')
        return 0;
    if (marker == '$')
        return 2;
    return 1;
}

CountedRef<RleSprite> loadImage(const NarrowString& name) {
    int mode = imageLoadMode(name);
    CountedRef<Stream> stream = openResource(name + extensionSetting());
    CountedRef<RleSprite> image = currentRenderer()->createImage();
    stream->seek(0);
    image->load(stream, mode);
    return image;
}

CountedRef<RleSprite> getImage(const NarrowString& name) {
    auto& images = cache();
    auto it = images.find(name);
    if (it != images.end())
        return it->second;
    CountedRef<RleSprite> image = loadImage(name);
    // Stored only after loading has finished, so the map holds no half-read image.
    images.emplace(name, image);
    return image;
}

void purgeImageCache() {
    auto& images = cache();
    for (auto it = images.begin(); it != images.end();) {
        // A count of 1 is the map's own reference. Erasing returns the next entry, because the
        // erased iterator can no longer be advanced.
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
