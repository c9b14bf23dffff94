#include "platform/render/Png.h"

// Static, so another user of stb in the same binary cannot clash with ours.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace colossal {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* err) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (err) *err = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (err) *err = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace colossal
