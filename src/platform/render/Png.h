#pragma once
// Picture files from and to RGBA pixels (stb_image, stb_image_write): PNG, and JPEG for photos of
// scenes, which it keeps several times smaller.
#include <cstdint>
#include <string>
#include <vector>

namespace colossal {

// rgba: width * height * 4 bytes, top row first. A path ending in ".jpg" is written as JPEG.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* err);

// Reads a PNG or JPEG file into RGBA pixels, top row first.
bool readPicture(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height,
                 std::string* err);

}  // namespace colossal
