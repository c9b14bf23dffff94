// A scene file that is bad, met where the player opens it from the menus: the game tells the player
// which file is at fault, logs the whole reason, and the screen the player was on comes back with its
// loading panel gone and its buttons working. The real binary runs on a copy of the shipped data in
// which one scene file is broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScratchDir.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An object put first in the scene's object list.
void placeFirst(const fs::path& file, const std::string& object) {
    std::string text = readFile(file);
    const size_t list = text.find("\"objects\": [");
    ASSERT_NE(list, std::string::npos) << file;
    text.insert(list + 12, object + ",");
    std::ofstream(file) << text;
}

std::string nested(int depth) {
    std::string s = "{\"name\": \"Deep\"}";
    for (int i = 0; i < depth; ++i) s = "{\"name\": \"Deep\", \"children\": [" + s + "]}";
    return s;
}

struct Fault {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& scene)> apply;
};

const Fault kFaults[] = {
    {"missing", [](const fs::path&, const fs::path& f) { fs::remove(f); }},
    {"unreadable (a directory)",
     [](const fs::path&, const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     }},
    {"malformed JSON",
     [](const fs::path&, const fs::path& f) {
         const std::string text = readFile(f);
         std::ofstream(f) << text.substr(0, text.size() / 2);
     }},
    {"objects nested too deep", [](const fs::path&, const fs::path& f) { placeFirst(f, nested(200)); }},
    {"a prefab that places itself",
     [](const fs::path& data, const fs::path& f) {
         std::ofstream(data / "prefabs/loop.json")
             << R"({"name": "Loop", "children": [{"prefab": "prefabs/loop.json"}]})";
         placeFirst(f, R"({"name": "Looped", "prefab": "prefabs/loop.json"})");
     }},
    {"a number out of range",
     [](const fs::path&, const fs::path& f) {
         placeFirst(
             f,
             R"({"name": "Sparks", "components": [{"type": "ParticleEmitter", "maxParticles": 4294967296}]})");
     }},
};

// Where the player opens a scene, and how the screen looks before and after.
struct Route {
    const char* opened;  // the scene file the menu opens: the player is told about it
    const char* broken;  // the file broken: itself, or a file it is built on
    const char* script;
};

// Home's Play runs the loading panel, whose end loads the selection at once.
const Route kHomeToSelection = {"scenes/selection.json", "scenes/selection.json",
                                R"(prefs set MyDailyReward 152
load 1
frames 2
click /Menu/MainMenu/Column/Play
expect get /Menu/Loading Object.active == true
run 2.5
expect scene name == "Home"
expect get /Menu/Loading Object.active == false
expect get /Menu/MainMenu Object.active == true
click /Menu/MainMenu/Column/Play
expect get /Menu/Loading Object.active == true
)"};

// The creature carousel's Select holds the level selection's load behind its loading panel.
const Route kSelectionToLevels = {"scenes/levelselect.json", "scenes/levelselect.json", R"(load 2
frames 2
click /Canvas/EnvPanel/ToonCity
click /Canvas/ModePanel/Cards/GorillaCard
click /Canvas/ModePanel/Next
click /Canvas/GorillaPanel/Select
expect get /Canvas/GorillaPanel/Loading Object.active == true
frames 5
expect scene name == "DinoSelection"
expect get /Canvas/GorillaPanel/Loading Object.active == false
expect get /Canvas/GorillaPanel Object.active == true
click /Canvas/GorillaPanel/Next
expect get /Canvas/GorillaPanel/Buy Object.active == true
)"};

// The level selection's Play holds the level's load behind its loading panel (the level is built on
// a base scene shared by both cities; the base is broken).
const Route kLevelsToLevel = {"scenes/level_env1.json", "scenes/level.json", R"(prefs set ENV1 1
prefs set gorilla_Mode 1
load 3
frames 2
click /Canvas/GorillaLevels/Play
expect get /Canvas/GorillaLevels/Loading Object.active == true
frames 6
expect scene name == "LevelHandler"
expect get /Canvas/GorillaLevels/Loading Object.active == false
click /Canvas/GorillaLevels/Next
expect get /Canvas/GorillaLevels/Latest Object.active == true
)"};

TEST(BadSceneFile, TheMenusNameTheFileAndTheScreenComesBackPlayable) {
    for (const Route& route : {kHomeToSelection, kSelectionToLevels, kLevelsToLevel}) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(route.broken) + ", " + fault.name);
            ScratchDir dir("bad-scene");
            const fs::path data = dir.path() / "data";
            fs::copy(COLOSSAL_DATA_DIR, data, fs::copy_options::recursive);
            fault.apply(data, data / route.broken);
            std::ofstream(dir / "script.txt") << "events on\n" << route.script;
            const std::string cmd = "XDG_CACHE_HOME='" + (dir / "cache") + "' '" + COLOSSAL_BINARY +
                                    "' --headless --prefs :memory: --date 2026-06-01 --data '" +
                                    data.string() + "' --script '" + (dir / "script.txt") + "' > '" +
                                    (dir / "out") + "' 2> '" + (dir / "err") + "'";
            const int status = std::system(cmd.c_str());
            const std::string out = readFile(dir / "out"), err = readFile(dir / "err");
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an expect failed:\n" << out << err;
            // The player is told, once, naming the file; the log holds the file too.
            const std::string notice = std::string("\"event\":\"notice\",\"text\":\"could not open ");
            const size_t at = out.find(notice);
            ASSERT_NE(at, std::string::npos) << out;
            EXPECT_NE(out.find(std::string("(fault in ") + route.opened + ")", at), std::string::npos) << out;
            EXPECT_EQ(out.find(notice, at + 1), std::string::npos) << "told twice:\n" << out;
            EXPECT_NE(err.find(route.opened), std::string::npos) << err;
        }
    }
}

}  // namespace
}  // namespace colossal
