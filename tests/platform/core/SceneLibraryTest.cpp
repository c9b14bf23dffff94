/*
 * Loads fixture scenes through the engine and checks the objects, references, prefab overrides and
 * lifecycle order that come out. A load is only a request: loadScene accepts or refuses it, and
 * the scene changes in applyPendingSwitch or, for an asynchronous load, during a frame. Recorder
 * components write their hooks to the shared journal(), so tests clear it just before the part
 * whose order they compare. The error cases write small broken scenes to a scratch directory and
 * inspect the DataError text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/TestComponents.h"
#include "ScratchDir.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal::test {

namespace {

const std::string kData = std::string(COLOSSAL_FIXTURES_DIR) + "/scene/data";

TEST(SceneLibrary, BuildsObjectsReferencesAndPrefabInstances) {
    // The journal outlives a single test, so entries left by an earlier one would spoil the counts
    // below.
    journal().clear();
    Engine engine(kData);
    ASSERT_EQ(engine.library().count(), 2);
    ASSERT_TRUE(engine.loadScene("First"));
    engine.applyPendingSwitch();
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name, "First");
    EXPECT_EQ(engine.scene()->buildIndex, 0);
    Object* a = engine.find("/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer(), 8);
    // The angle is read back from a quaternion, so it is compared with a tolerance.
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
    auto* link = a->getComponent<Linker>();
    EXPECT_EQ(link->target.get(), engine.find("/B/C"));
    EXPECT_EQ(link->rec.get(), engine.find("/B")->getComponent<Recorder>());
    EXPECT_EQ(link->spawn.path, "prefabs/thing.json");
    ASSERT_EQ(link->list.size(), 2u);
    EXPECT_EQ(link->list[1].get(), engine.find("/B"));
    // Prefab instance: its own "./" reference, and the scene's overrides on it and on its child.
    Object* t = engine.find("/Thing1");
    ASSERT_NE(t, nullptr);
    // The same template yields different targets: here the reference resolves to the Inner under
    // Thing1, and in the next test to the Inner of the spawned copy.
    EXPECT_EQ(t->getComponent<Linker>()->target.get(), engine.find("/Thing1/Inner"));
    EXPECT_EQ(t->getComponent<Recorder>()->label, "t1");
    EXPECT_EQ(engine.find("/Thing1/Inner")->getComponent<Recorder>()->label, "t1-inner");
    EXPECT_EQ(t->transform().localScale().x, 2);
    EXPECT_EQ(t->transform().localPosition().x, 5);
    // Inactive B did not wake.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "b.awake"), 0);
    // A count of exactly 1 also catches a child that is woken twice, once with its prefab and once
    // with the scene.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "t1-inner.awake"), 1);
}

TEST(SceneLibrary, SpawnedCopiesWakeAtOnceUnderTheSceneRoot) {
    Engine engine(kData);
    engine.loadScene(0);
    engine.applyPendingSwitch();
    // Drops what the scene load itself recorded, so the exact comparison below sees only the
    // spawned copy.
    journal().clear();
    Object* copy = engine.instantiate({"prefabs/thing.json"}, {1, 0, 0}, Quat::euler({0, 45, 0}));
    ASSERT_NE(copy, nullptr);
    // The order is parent before child, with awake and onEnable paired per object. No start entry
    // appears, because no frame has run since the spawn.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"thing.awake", "thing.onEnable", "inner.awake", "inner.onEnable"}));
    EXPECT_EQ(copy->getComponent<Linker>()->target.get(), copy->findChild("Inner"));
    EXPECT_EQ(copy->parent(), &engine.scene()->root());
}

TEST(SceneLibrary, MissingSceneWarnsAndChangesNothing) {
    Engine engine(kData);
    engine.loadScene("First");
    engine.applyPendingSwitch();
    Scene* before = engine.scene();
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    // The fixture has two scenes, so valid build indices are 0 and 1.
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_EQ(engine.loadSceneAsync("Nowhere"), nullptr);
    // A frame is run because a wrongly accepted request would only show once the pending switch is
    // applied.
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.scene(), before);
}

TEST(SceneLibrary, HeldLoadStaysAtNinetyUntilAllowedAndEndsTheOldScene) {
    journal().clear();
    Engine engine(kData);
    engine.loadScene("First");
    engine.applyPendingSwitch();
    engine.frame(1.0 / 60);
    auto load = engine.loadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    // Must be cleared before the next frame, or the load could finish and switch scenes on its
    // own.
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        engine.frame(1.0 / 60);
        EXPECT_LE(load->progress, 0.9f + 1e-6f);
        // Progress may stand still between frames but may not go back.
        EXPECT_GE(load->progress, last);
        last = load->progress;
        EXPECT_EQ(engine.scene()->name, "First");
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    // Cleared so that the positions below cover only the switch and not First's own start-up.
    journal().clear();
    load->allowSceneActivation = true;
    engine.frame(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.scene()->name, "Second");
    EXPECT_EQ(engine.scene()->buildIndex, 1);
    // The old scene ended (a disabled, destroyed), then the new one woke.
    auto pos = [&](const std::string& s) {
        // An entry that is absent gets the journal's size, which is greater than any real index.
        return std::find(journal().begin(), journal().end(), s) - journal().begin();
    };
    EXPECT_LT(pos("a.onDisable"), pos("a.onDestroy"));
    EXPECT_LT(pos("a.onDestroy"), pos("s.awake"));
}

// One broken scene: the test name's suffix, the text of bad.json, and a fragment the error message
// must contain.
struct BadCase {
    const char* name;
    const char* json;
    const char* mustMention;
};

class SceneErrors : public ::testing::TestWithParam<BadCase> {};

// Each case must throw a DataError that names the file and the faulty spot. ADD_FAILURE covers the
// scene that loads after all, and an exception of another type escapes the catch and fails the
// test.
TEST_P(SceneErrors, NameFileObjectAndFieldAndFailWhole) {
    namespace fs = std::filesystem;
    ScratchDir scratch("scene");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "prefabs");
    std::ofstream(dir / "build.json") << R"({"scenes": ["bad.json"]})";
    std::ofstream(dir / "bad.json") << GetParam().json;
    // A valid prefab, so that in the override case the only mistake is the unknown field in the
    // scene's set block.
    std::ofstream(dir / "prefabs" / "p.json") << R"({"name": "P", "components": [{"type": "Recorder"}]})";
    SceneLibrary lib(dir.string());
    try {
        lib.buildScene("bad.json", 0);
        ADD_FAILURE() << "loaded a broken scene";
    } catch (const DataError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().mustMention), std::string::npos) << msg;
    }
    // checkAll hands back its findings as a list instead of throwing, and the same broken scene
    // must show up there too.
    auto errors = lib.checkAll();
    EXPECT_FALSE(errors.empty());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        BadCase{"json", R"({"scene": "X", "objects": [ { "name": )", "bad JSON"},
        BadCase{"type", R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/A: Nope"},
        BadCase{
            "field",
            R"({"scene": "X", "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "lable": "x"}]}]}]})",
            "/A/B: Recorder.lable"},
        BadCase{
            "value",
            R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
            "/A: Recorder.label: expected a string"},
        BadCase{
            "path",
            R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "Linker", "target": "/Missing"}]}]})",
            "/A: Linker.target: no object at /Missing"},
        BadCase{
            "template",
            R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "Linker", "spawn": "prefabs/none.json"}]}]})",
            "Linker.spawn"},
        BadCase{"override",
                R"({"scene": "X", "objects": [{"prefab": "prefabs/p.json", "set": {"Recorder.nope": 1}}]})",
                "/P: set.Recorder.nope"},
        BadCase{"noname", R"({"scene": "X", "objects": [{"components": []}]})", "name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLibrary, ShippedDataChecksClean) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    auto errors = lib.checkAll();
    // Reports every problem as its own failure, so one run lists them all.
    for (auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace colossal::test
