#pragma once
// PNG files from RGBA pixels (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace colossal {

// rgba: width * height * 4 bytes, top row first.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* err);

}  // namespace colossal
