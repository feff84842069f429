// PNG through libpng's simplified interface.
#include "tools/s16/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>

// Moves RGBA pictures between memory and PNG files through libpng's png_image, which each function
// zeroes and gives its version before use. Reading has two steps: the header gives the size, and
// only a size within the limits gets a buffer and has its pixels decoded. Writing goes to a
// temporary file that is then renamed, so a failure while encoding leaves the target alone.
bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    if (png.width > 65535 || png.height > 65535) {
        png_image_free(&png);
        error = "picture larger than 65535 pixels";
        return false;
    }
    // The limit is 16777216 pixels: 65535 x 256 passes, 65535 x 257 does not.
    if (std::size_t(png.width) * png.height > kMaxPicturePixels) {
        png_image_free(&png);
        error = "picture of more than " + std::to_string(kMaxPicturePixels) + " pixels";
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // PNG_IMAGE_SIZE depends on the format, which therefore has to be set before this.
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    std::string temporary = path + ".tmp";
    // A row stride of 0 means rows without padding, the layout RgbaImage::at counts on.
    if (!png_image_write_to_file(&png, temporary.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = png.message;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
