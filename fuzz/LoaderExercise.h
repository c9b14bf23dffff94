#pragma once
// One input fed to the scene and prefab loader the way the fuzzer feeds it: written as a scene and as
// a prefab of a scratch data directory (which may also hold a copy of the game's prefabs, animation
// and sound files), then checked as `--check-data` checks a file: built, with what it names. Only
// DataError may come out; a crash, a hang or a sanitizer report is a fault. The regression test
// replays the saved cases through the same code with the game's data and component types.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/SceneLibrary.h"

namespace colossal {

class LoaderExercise {
public:
    // gameData: a data directory whose prefabs, animation, config and sound files are copied in; empty
    // for none. probePrefab: a prefab written as prefabs/probe.json, for inputs to place.
    explicit LoaderExercise(const std::string& gameData, const std::string& probePrefab = "") {
        namespace fs = std::filesystem;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/colossal-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        dir_ = pattern;
        if (!gameData.empty())
            for (const char* part : {"prefabs", "anim", "config", "sounds.json"})
                fs::copy(fs::path(gameData) / part, dir_ / part, fs::copy_options::recursive);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        if (!probePrefab.empty()) std::ofstream(dir_ / "prefabs/probe.json") << probePrefab;
        std::ofstream(dir_ / "build.json") << R"({"layers": {"Ground": 8}, "scenes": ["scenes/fuzz.json"]})";
    }
    ~LoaderExercise() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LoaderExercise(const LoaderExercise&) = delete;
    LoaderExercise& operator=(const LoaderExercise&) = delete;

    void run(const std::string& text) {
        for (const char* f : {"scenes/fuzz.json", "prefabs/fuzz.json"}) std::ofstream(dir_ / f) << text;
        SceneLibrary library(dir_.string());
        for (const char* f : {"scenes/fuzz.json", "prefabs/fuzz.json"}) {
            try {
                library.checkFile(f);
            } catch (const DataError&) {
            }
        }
    }

private:
    std::filesystem::path dir_;
};

}  // namespace colossal
