// Scene wiring is checked once, when a file is built: every reference field that is not declared
// optional must point at something. The load reports each one left unset (scene, object, field) and
// the frames after it stay quiet; the data checker fails the scene with the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "TestRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/TestComponents.h"
#include "platform/core/SceneLibrary.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;

// A part split out of a component declares its references as the component does.
struct WiredPart {
    Ref<Object> panel, extra;
    static void describe(DescribePart<WiredPart>& d) {
        COLOSSAL_FIELDS(d, panel, extra);
        COLOSSAL_OPTIONAL(d, extra);
    }
};

struct WiredProbe : Component {
    Ref<Object> target, spare;
    std::vector<Ref<Transform>> points;
    Template effect;
    WiredPart part;
    int followed = 0;
    // Follows its references every frame, skipping what points nowhere.
    void update() override {
        if (target) ++followed;
        for (const Ref<Transform>& p : points)
            if (p) ++followed;
    }
    static void describe(Describe<WiredProbe>& d) {
        COLOSSAL_FIELDS(d, target, spare, points, effect);
        COLOSSAL_OPTIONAL(d, spare);
        d.part(&WiredProbe::part);
    }
};

// /Good is wired in full. /Holder leaves its target unset and one list entry empty; /Bare/Deep (under
// an inactive object) names neither the prefab nor the part's panel, and has no points at all, which
// a list may. Nobody sets the optional `spare` or `extra`.
struct Data {
    ScratchDir scratch{"required-refs"};
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((scratch.path() / name).parent_path());
        std::ofstream(scratch.path() / name) << text;
    }
    Data() {
        useTestComponent<WiredProbe>("WiredProbe");
        write("build.json", R"({"scenes": ["scenes/wired.json"]})");
        write("sounds.json", R"({"kind": "sounds", "sounds": []})");
        write("config/links.json", R"({"kind": "links", "privacyPolicy": "https://a.example/p",
            "moreGames": "https://a.example/m", "gamePage": "https://a.example/g"})");
        write("prefabs/fx.json", R"({"name": "Fx"})");
        write("prefabs/spawned.json", R"({"name": "Spawned", "components": [
            {"type": "WiredProbe", "points": ["."], "effect": "prefabs/fx.json", "panel": "."}]})");
        write("scenes/wired.json", R"({"scene": "Wired", "objects": [
            {"name": "Good", "components": [{"type": "WiredProbe", "target": "/Good", "points": ["/Good"],
                "effect": "prefabs/fx.json", "panel": "/Good"}]},
            {"name": "Holder", "components": [{"type": "WiredProbe", "points": ["/Good", null],
                "effect": "prefabs/fx.json", "panel": "/Good"}]},
            {"name": "Bare", "active": false, "children": [
                {"name": "Deep", "components": [{"type": "WiredProbe", "target": "/Good"}]}]}]})");
    }
};

const char* const kUnset[] = {"/Holder: WiredProbe.target", "/Holder: WiredProbe.points",
                              "/Bare/Deep: WiredProbe.effect", "/Bare/Deep: WiredProbe.panel"};

bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != l.npos; });
}

struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        Log::setQuiet(true);
        Log::setSink([this](const Json& e) {
            if (e.value("event", "") == "warning") lines.push_back(e.value("message", ""));
        });
    }
    ~Warnings() {
        Log::setSink(nullptr);
        Log::setQuiet(false);
    }
};

void expectTheUnsetLines(const std::vector<std::string>& lines, const std::string& fileLabel) {
    EXPECT_EQ(lines.size(), std::size(kUnset));
    for (const char* u : kUnset) EXPECT_TRUE(mentions(lines, fileLabel + ": " + std::string(u))) << u;
    for (const std::string& l : lines) {
        EXPECT_NE(l.find("a required reference is not set"), l.npos) << l;
        EXPECT_EQ(l.find(": /Good:"), l.npos) << l;
        EXPECT_EQ(l.find("spare"), l.npos) << l;
        EXPECT_EQ(l.find("extra"), l.npos) << l;
    }
}

class RequiredRefsLoad : public ::testing::TestWithParam<bool> {};

TEST_P(RequiredRefsLoad, ReportsEachUnsetReferenceOnceAtLoadAndNothingWhilePlaying) {
    const bool held = GetParam();
    Data d;
    Warnings w;
    Engine engine(d.scratch.str());
    if (held) {
        auto load = engine.loadSceneAsync(0);
        ASSERT_NE(load, nullptr);
        for (int i = 0; i < 5 && !engine.scene(); ++i) engine.frame(1.0 / 60);
    } else {
        ASSERT_TRUE(engine.loadScene(0));
        engine.applyPendingSwitch();
    }
    ASSERT_NE(engine.scene(), nullptr);
    expectTheUnsetLines(w.lines, "scene Wired (scenes/wired.json)");

    w.lines.clear();
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_GT(engine.find("/Holder")->getComponent<WiredProbe>()->followed, 0);
    ASSERT_TRUE(engine.loadScene(0));
    engine.applyPendingSwitch();
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(w.lines.empty()) << w.lines.front();
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndHeld, RequiredRefsLoad, ::testing::Values(false, true));

TEST(RequiredRefs, TheDataCheckFailsTheSceneWithTheSameLines) {
    Data d;
    std::vector<std::string> lines;
    for (const std::string& e : SceneLibrary(d.scratch.str()).checkAll()) {
        for (size_t at = 0, end; at < e.size(); at = end + 1) {
            end = std::min(e.find('\n', at), e.size());
            lines.push_back(e.substr(at, end - at));
        }
    }
    expectTheUnsetLines(lines, "scenes/wired.json");

    // Wired in full, the scene checks clean.
    d.write("scenes/wired.json", R"({"scene": "Wired", "objects": [
        {"name": "Good", "components": [{"type": "WiredProbe", "target": "/Good", "points": [],
            "effect": "prefabs/fx.json", "panel": "/Good"}]}]})");
    for (const std::string& e : SceneLibrary(d.scratch.str()).checkAll()) ADD_FAILURE() << e;
}

TEST(RequiredRefs, ASpawnedPrefabIsCheckedAtItsFirstSpawnOnly) {
    Data d;
    d.write("scenes/wired.json", R"({"scene": "Wired", "objects": [{"name": "Room"}]})");
    Warnings w;
    Engine engine(d.scratch.str());
    ASSERT_TRUE(engine.loadScene(0));
    engine.applyPendingSwitch();
    ASSERT_TRUE(w.lines.empty()) << w.lines.front();
    for (int i = 0; i < 3; ++i) ASSERT_NE(engine.instantiate({"prefabs/spawned.json"}, {}, {}), nullptr);
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("prefab prefabs/spawned.json: /Spawned: WiredProbe.target"), std::string::npos)
        << w.lines[0];
}

// What a load cannot check (an index the code computes, a component another one needs) is warned at
// run time, once, naming the field by its member (a part's too) and the component by its type.
TEST(RequiredRefs, RunTimeWarningsNameTheFieldByItsMemberAndTheNeededType) {
    Data d;
    Warnings w;
    Engine engine(d.scratch.str());
    ASSERT_TRUE(engine.loadScene(0));
    engine.applyPendingSwitch();
    w.lines.clear();
    auto* probe = engine.find("/Good")->getComponent<WiredProbe>();
    probe->warnIndex(&probe->points, 5);
    probe->warnIndex(&probe->points, 5);
    probe->warnIndex(&probe->part.panel, 0);
    EXPECT_EQ(probe->need<WiredProbe>(), probe);
    EXPECT_EQ(probe->need<Recorder>(*engine.find("/Holder")), nullptr);
    ASSERT_EQ(w.lines.size(), 3u);
    EXPECT_NE(w.lines[0].find("/Good WiredProbe.points[5]"), std::string::npos) << w.lines[0];
    EXPECT_NE(w.lines[1].find("/Good WiredProbe.panel[0]"), std::string::npos) << w.lines[1];
    EXPECT_NE(w.lines[2].find("/Good WiredProbe needs a Recorder on /Holder"), std::string::npos) << w.lines[2];
}

}  // namespace
}  // namespace colossal::test
