// The engine services of the forms, until the resource chains and the image loading are linked in:
// device files below the root, pictures read straight from them.
#include "engine/gui/FormServices.h"

#include <map>

#include "engine/core/FatalError.h"
#include "engine/core/FileStream.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Widget.h"
#include "platform/Files.h"

namespace {

std::map<NarrowString, CountedRef<RleSprite>>& imageCache() {
    static std::map<NarrowString, CountedRef<RleSprite>> cache;
    return cache;
}

CountedRef<Font>& installedFont() {
    static CountedRef<Font> font;
    return font;
}

} // namespace

CountedRef<Stream> openGuiResource(const NarrowString& name) {
    NarrowString path = "\\" + name;
    if (GetFileAttributesW(toWide(path).c_str()) == INVALID_FILE_ATTRIBUTES)
        fatalError("Resource not found: %s", name.c_str());
    return openFileStream(path, 'r');
}

CountedRef<RleSprite> guiLoadImage(const NarrowString& name) {
    CountedRef<Stream> stream = openGuiResource(name + ".s16");
    CountedRef<RleSprite> image = currentRenderer()->createImage();
    image->load(stream);
    return image;
}

CountedRef<RleSprite> guiImage(const NarrowString& name) {
    auto& cache = imageCache();
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    CountedRef<RleSprite> image = guiLoadImage(name);
    cache[name] = image;
    return image;
}

void clearGuiImages() {
    imageCache().clear();
}

void mapGuiCharacters(WideString&) {}

CountedRef<Font> standardFont() {
    if (installedFont())
        return installedFont();
    return defaultFont();
}

void setStandardFont(const CountedRef<Font>& font) {
    installedFont() = font;
}

CountedRef<Font> fontOf(const Widget& widget) {
    CountedRef<Font> own = widget.font();
    return own ? own : standardFont();
}

void drawGuiText(const WideString& text, const Rect& rect, std::string_view code,
                 const CountedRef<Font>& font) {
    if (font)
        drawTextJustified(text, rect, code, font.get());
}

NarrowString justifyCodeOf(const NarrowString& argument) {
    NarrowString code = argument.substr(0, 2);
    code.resize(2, '\0');
    return code;
}
