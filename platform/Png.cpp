// PNG output of the display memory through libpng.
#include "platform/Png.h"

#include <png.h>

#include <cstdio>

#include "platform/Display.h"

namespace platform {

// Converts the 16-bit display memory to RGB bytes and writes RGB bytes to a PNG file. displayRgb
// reports the picture's size through its reference arguments and fills its buffer in the layout
// that writePng takes. writePng refuses an empty picture or a buffer too small for the given size
// before it creates the file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports an error by jumping back to this setjmp with a nonzero value; the block is
    // then skipped and the clean-up below still runs. ok turns true only after the last write.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < height; ++row)
            png_write_row(png, rgb.data() + static_cast<size_t>(row) * width * 3);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failed write; it also flushes, so
    // a write error may show up only here.
    return std::fclose(file) == 0 && ok;
}

std::vector<std::uint8_t> displayRgb(bool landscape, int& width, int& height) {
    const DisplayMemory& d = displayMemory();
    width = landscape ? d.height : d.width;
    height = landscape ? d.width : d.height;
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Picture point (x, y) shows screen column y of row (screen height - 1 - x).
            int sx = landscape ? y : x;
            int sy = landscape ? d.height - 1 - x : y;
            std::uint16_t p = d.pixels[static_cast<size_t>(sy) * d.width + sx];
            std::uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            // Copies the top bits into the freed low bits so that full intensity stays full: 31
            // gives 248 | 7 = 255, where a bare shift would stop at 248.
            out[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
            out[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
            out[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
        }
    }
    return rgb;
}

} // namespace platform
