#pragma once
// The command line of the colossal binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemServices.h"

namespace colossal {

struct AppOptions {
    enum class Mode { Windowed, Headless, Offscreen };
    Mode mode = Mode::Windowed;
    std::string script;        // empty: none; "-": standard input
    std::string dataDir;       // empty: the built or installed data directory
    std::string prefs;         // empty: the default file; ":memory:" keeps nothing
    std::optional<LocalDate> date;
    std::optional<std::uint32_t> seed;
    std::string start;         // a scene name or build index; empty: index 0
    double frameDt = 1.0 / 60; // headless and offscreen frames
    int width = 1280, height = 720;
    bool checkData = false;
    int benchFrames = 0;       // 0: no benchmark
    bool help = false;
};

// Reads the arguments after the program name. False with a message naming the bad option.
bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string* error);
// Every option and every console command, for the program of that name.
std::string usageText(const std::string& program);

}  // namespace colossal
