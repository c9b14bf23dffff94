/*
 * Moves RGBA pixels between memory and picture files through stb, whose code is compiled into this
 * file with decoders for PNG and JPEG alone. Both functions return false on failure and fill err
 * only when the caller passed one.
 */
#include "platform/render/Png.h"

// Static, so another user of stb in the same binary cannot clash with ours.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace colossal {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* err) {
    // The cast comes first so that the product is computed in size_t and not in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (err) *err = "no pixels to write";
        return false;
    }
    // The match is case-sensitive: "a.JPG" or "a.jpeg" is written as PNG. JPEG drops the alpha.
    const bool written = endsWith(path, ".jpg")
                             ? stbi_write_jpg(path.c_str(), width, height, 4, rgba.data(), 90) != 0
                             : stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    if (!written) {
        if (err) *err = "cannot write " + path;
        return false;
    }
    return true;
}

bool readPicture(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                 std::string* err) {
    int channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds; channels gets the file's own
    // count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        if (err) *err = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    // stb owns its buffer, so the pixels are copied before it is freed.
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace colossal
