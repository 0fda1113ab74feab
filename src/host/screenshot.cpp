// PNG files through libpng's simplified API.
#include <png.h>

#include "host/screenshot.h"
#include "vga/video.h"

// `rgba` must hold width x height x 4 bytes, rows from the top without padding: the row stride of
// 0 passed below tells libpng so.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height,
              std::string* error) {
    // libpng wants the structure zeroed and its version set before any call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr)) {
        *error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

bool readPng(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height,
             std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Set between the two read calls, this makes libpng convert any PNG to RGBA; PNG_IMAGE_SIZE
    // depends on it too.
    image.format = PNG_FORMAT_RGBA;
    rgba->assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) {
        *error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

bool writeScreenshot(const std::string& path, std::string* error) {
    int width = adapterWidth(), height = adapterHeight();
    if (width <= 0 || height <= 0) {
        *error = "no picture to write to " + path;
        return false;
    }
    // Widened before multiplying, so the product is not computed in int; 640 x 480 needs 1228800
    // bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    adapterRenderRgba(rgba.data());
    return writePng(path, rgba.data(), width, height, error);
}
