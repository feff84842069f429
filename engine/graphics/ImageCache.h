// ImageCache: pictures loaded once by resource name and kept while anything holds them.
#pragma once

#include <cstddef>

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"
#include "engine/graphics/RleSprite.h"

// The extension appended to every image name, dot included: ".tga" until start-up sets ".s16".
void setDefaultImageExtension(const NarrowString& extension);
NarrowString defaultImageExtension();

// The load mode a name asks for by the first character of its last part (after the last backslash):
// "#" gives 0, "$" gives 2, anything else 1. The marker stays part of the resource name.
int imageLoadMode(const NarrowString& name);

// Always a new image: the resource `name` + the default extension (a missing one is fatal:
// "Resource not found: %s"), read into a new image of the current renderer.
CountedRef<RleSprite> loadImage(const NarrowString& name);
// The cached image of that name (exact, case-sensitive), loaded on the first request.
CountedRef<RleSprite> getImage(const NarrowString& name);
// Drops every cached image that nothing but the cache holds; the active screen calls it when it is
// deactivated.
void purgeImageCache();

size_t imageCacheSize();
// Drops every entry, held or not (at exit, and between tests).
void clearImageCache();
