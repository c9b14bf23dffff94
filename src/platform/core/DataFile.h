#pragma once
// Reading one data file safely: a size limit before reading, a regular file only, and a parsed document
// whose nesting and strings are bounded, so that nothing that walks it later can run out of stack or
// memory. Every data file the game reads comes through here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Codec.h"

namespace colossal {

struct DataLimits {
    static constexpr std::uintmax_t kFileBytes = 4u << 20;  // the largest shipped file is ~170 KB
    static constexpr size_t kStringLength = 8192;           // names, paths, texts
    static constexpr int kJsonDepth = 64;                   // arrays and objects inside each other
    static constexpr int kObjectDepth = 32;                 // scene objects, through the prefabs they place
    static constexpr int kPrefabDepth = 16;                 // prefabs placing prefabs
};

// Reads the file at `path` (a regular file within kFileBytes); `shown` names it in messages.
// Throws DataError.
std::string readDataText(const std::string& path, const std::string& shown);
// Reads and parses it. Throws DataError.
Json readDataFile(const std::string& path, const std::string& shown);

// Parses JSON text with the same bounds. Throws DataError starting with `shown`.
Json parseDataText(const std::string& text, const std::string& shown);

// Refuses a document nested deeper than kJsonDepth or holding a longer string than kStringLength,
// naming the JSON path of the first offence. Walks without recursion.
void checkJsonBounds(const Json& doc, const std::string& shown);

}  // namespace colossal
