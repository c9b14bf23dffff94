// Headless level frames as the game runs them (the creature walking, people, animals and traffic about)
// against baselines measured in the same run:
//   floor   the same scene with every game component removed: what the engine alone costs for it;
//   8x      the city with eight times the people, animals and cars (frame and floor), for how the cost
//           grows with the number of actors.
// Each figure is the median frame of 600, the median of five rounds. Run pinned to one core:
//   taskset -c 13 build/release/bench/colossal_bench --benchmark_filter=LevelFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "platform/app/EngineWiring.h"
#include "platform/audio/AudioSetup.h"
#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/BasicServices.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The engine's own components (src/platform); everything else in a scene is the game's.
const std::set<std::string> kEngineTypes = {
    "Animator",   "AudioSource", "BlobShadow",     "BoxCollider",       "Button",        "Camera",
    "Canvas",     "CapsuleCollider", "ControlButton", "Environment",    "GlowLight",     "Image",
    "Joystick",   "Light",       "MeshCollider",   "MeshRenderer",      "MinimapController", "MinimapMarker",
    "NavAgent",   "NavObstacle", "ParticleEmitter", "PathFollower",     "Ragdoll",       "RigidBody",
    "RotationTween", "Slider",   "SphereCollider", "Text"};

// A copy of the data directory whose cities hold `times` copies of
// every person, animal and car, each a few metres from the last.
struct CrowdedData {
    fs::path root;
    explicit CrowdedData(int times) {
        root = fs::temp_directory_path() / ("colossal-crowd-" + std::to_string(getpid()));
        fs::remove_all(root);
        // A copy, not links: the data loader refuses paths that lead outside its directory.
        fs::copy(COLOSSAL_DATA_DIR, root, fs::copy_options::recursive);
        for (auto& e : fs::directory_iterator(root / "prefabs" / "city")) {
            const std::string name = e.path().filename().string();
            if (name.size() <= 10 || name.substr(name.size() - 10) != "_city.json") continue;
            nlohmann::json city = nlohmann::json::parse(std::ifstream(e.path()));
            multiply(city, times);
            std::ofstream(e.path()) << city.dump();
        }
    }
    ~CrowdedData() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void multiply(nlohmann::json& o, int times) {
        if (!o.contains("children")) return;
        const std::string name = o.value("name", "");
        if (name == "People" || name == "Animals" || name == "Cars") {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& actor : o["children"])
                for (int i = 0; i < times; ++i) {
                    nlohmann::json copy = actor;
                    if (i > 0) {
                        copy["name"] = actor.value("name", "Actor") + "_" + std::to_string(i);
                        nlohmann::json p = actor.value("position", nlohmann::json::array({0, 0, 0}));
                        copy["position"] = {p[0].get<float>() + 2.5f * static_cast<float>(i), p[1],
                                            p[2].get<float>() + 1.5f * static_cast<float>(i)};
                    }
                    out.push_back(std::move(copy));
                }
            o["children"] = std::move(out);
            return;
        }
        for (auto& c : o["children"]) multiply(c, times);
    }
};

class Level {
public:
    Level(const std::string& dataDir, const std::string& script, bool engineOnly)
        : prefs_(openPrefStore(":memory:")), services_(1, LocalDate{2026, 6, 1}), engine_(dataDir) {
        engine_.prefs = prefs_.get();
        engine_.services = &services_;
        installEngineSystems(engine_);
        installAudio(engine_, true, dataDir, "");
        Console console(engine_, [](const std::string&) {});
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);) console.execute(line);
        // Out of reach, so that no round measures a won (paused) level: with eight times the people
        // the creature makes a level's score within the frames timed.
        console.execute("prefs set SuccessScore 1000000");
        if (engineOnly) stripGame();
        for (int i = 0; i < 60; ++i) engine_.frame(1.0 / 60);
    }
    // The median frame of n, in microseconds.
    double medianFrameUs(int n) {
        std::vector<double> us(n);
        for (double& t : us) {
            Clock::time_point t0 = Clock::now();
            engine_.frame(1.0 / 60);
            t = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        std::nth_element(us.begin(), us.begin() + n / 2, us.end());
        return us[n / 2];
    }

private:
    void stripGame() {
        std::vector<Component*> all;
        engine_.scene()->root().getComponentsInChildren(all);
        for (Component* c : all)
            if (!kEngineTypes.count(c->type().name)) engine_.destroy(c);
        engine_.frame(1.0 / 60);
    }
    std::unique_ptr<PrefStore> prefs_;
    BasicServices services_;
    Engine engine_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LevelFrame(benchmark::State& state, const char* script) {
    const std::string path = std::string(COLOSSAL_DATA_DIR) + "/../bench/scenes/" + script;
    CrowdedData crowded(8);
    std::vector<double> frame, floor, frame8, floor8;
    for (auto _ : state)
        for (int round = 0; round < 5; ++round) {
            frame.push_back(Level(COLOSSAL_DATA_DIR, path, false).medianFrameUs(600));
            floor.push_back(Level(COLOSSAL_DATA_DIR, path, true).medianFrameUs(600));
            frame8.push_back(Level(crowded.root.string(), path, false).medianFrameUs(600));
            floor8.push_back(Level(crowded.root.string(), path, true).medianFrameUs(600));
        }
    const double f = median(frame), fl = median(floor), f8 = median(frame8), fl8 = median(floor8);
    state.counters["frame_us"] = f;
    state.counters["floor_us"] = fl;
    state.counters["frame_over_floor"] = f / fl;
    state.counters["frame8x_us"] = f8;
    state.counters["frame8x_over_frame"] = f8 / f;
    state.counters["floor8x_over_floor"] = fl8 / fl;
}
BENCHMARK_CAPTURE(BM_LevelFrame, env1_dino, "level_env1_dino.txt")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrame, env2_gorilla, "level_env2_gorilla.txt")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace colossal
