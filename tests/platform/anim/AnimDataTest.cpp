/*
 * Tests animation data from file to moving rig: the shipped controllers and clips load and carry
 * the names looked up by string, a real controller moves a small rig, and broken data gives an
 * error that says where the fault is. Files go through a SceneLibrary into AnimatorController or
 * ClipSet, which throw DataError on bad content. The rig tests add an AnimationSystem to an
 * Engine, set a controller on an Animator and step frames. The last, parameterized test writes its
 * own broken files and compares the loader's error with the data checker's.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimTestRig.h"
#include "ScratchDir.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineWiring.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;

// Returns paths relative to the data directory, such as "anim/person.json", the form that
// SceneLibrary takes.
std::vector<std::string> animFiles() {
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(fs::path(COLOSSAL_DATA_DIR) / "anim"))
        if (e.path().extension() == ".json") files.push_back("anim/" + e.path().filename().string());
    // A directory is listed in no fixed order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(AnimData, EveryFileInDataAnimPassesItsCheckerAndLoadsWithItsClips) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    // The checker goes over the whole data directory, so errors that do not mention anim/ are left
    // out here.
    for (const std::string& e : lib.checkAll())
        if (e.find("anim/") != std::string::npos) ADD_FAILURE() << e;
    auto files = animFiles();
    // Without a lower bound, an empty or misplaced folder would pass, because the loop below would
    // have nothing to check.
    ASSERT_GE(files.size(), 5u);
    for (const std::string& f : files) {
        const Json& doc = lib.document(f);
        ASSERT_TRUE(doc.contains("kind")) << f;
        try {
            // The "kind" entry picks the loader. An animator also pulls in its clips file, so each
            // state must come out with a clip resolved; a clips file is parsed by itself.
            if (doc["kind"] == "animator") {
                auto c = AnimatorController::load(lib, f);
                for (const StateDef& s : c->states) EXPECT_NE(s.clip, nullptr) << f << " " << s.name;
            } else {
                EXPECT_EQ(doc["kind"], "clips") << f;
                ClipSet::fromJson(doc, f);
            }
        } catch (const DataError& e) {
            // Caught inside the loop, so one broken file is reported and the rest are still tried.
            ADD_FAILURE() << e.what();
        }
    }
}

// Names are matched as text when the game runs, so a renamed parameter or state in the data would
// go unnoticed by the compiler.
TEST(AnimData, ControllersHaveTheNamesTheGameUses) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    auto creature = AnimatorController::load(lib, "anim/creature.json");
    const std::pair<const char*, ParamType> params[] = {
        {"Forward", ParamType::Float},   {"Turn", ParamType::Float},      {"Jump", ParamType::Float},
        {"Fire", ParamType::Bool},       {"OnGround", ParamType::Bool},   {"Attack", ParamType::Trigger},
        {"Attack1", ParamType::Trigger}, {"Attack2", ParamType::Trigger}, {"Dead", ParamType::Trigger}};
    for (auto& [name, type] : params) {
        int i = creature->findParam(name);
        // A missing name gives a negative index, which must not reach the parameters array below.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(creature->parameters[i].type, type) << name;
    }
    for (const char* s : {"breath fire", "fly breath fire", "dead"})
        EXPECT_GE(creature->findState(s), 0) << s;
    // People and animals need just one thing from their controllers: a Run parameter of type Bool.
    for (const char* f : {"anim/person.json", "anim/animal.json"}) {
        auto c = AnimatorController::load(lib, f);
        int run = c->findParam("Run");
        ASSERT_GE(run, 0) << f;
        EXPECT_EQ(c->parameters[run].type, ParamType::Bool) << f;
    }
    auto enemy = AnimatorController::load(lib, "anim/enemy.json");
    EXPECT_GE(enemy->findState("Attack3"), 0);
    EXPECT_GE(enemy->findState("Idle"), 0);
}

// A creature rig with the real data: legs swing while walking and settle back on their rest pose.
TEST(AnimData, CreatureWalkMovesTheLegsAndIdleReturnsThemToRest) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<AnimationSystem>());
    auto scene = std::make_unique<Scene>("T");
    Object* dino = scene->createObject("Dino");
    Object* body = scene->createObject("Body", dino);
    Object* leg = scene->createObject("LegFL", body);  // found below another part too
    // Stands for a part that the clips do not animate; it has to keep its place through the whole
    // run.
    Object* prop = scene->createObject("Saddle", dino);
    // The rest pose is off zero in both position and rotation, so a clip that replaced the pose
    // instead of swinging around it would be caught.
    const Vec3 legRest{0.5f, -1, 0.8f};
    const Quat legRot = Quat::euler({0, 10, 0});
    leg->transform().setLocalPosition(legRest);
    leg->transform().setLocalRotation(legRot);
    prop->transform().setLocalPosition({0, 2, 0});
    Animator* anim = dino->addComponent<Animator>();
    anim->setController("anim/creature.json");
    engine.openScene(std::move(scene));
    // Opening the scene is enough to load the controller and enter its first state; no frame has
    // run yet.
    ASSERT_NE(anim->controllerData(), nullptr);
    EXPECT_EQ(anim->currentState(), "idle");

    anim->setFloat("Forward", 0.3f);
    float widest = 0;
    // A swing passes through the rest pose again and again, so the largest angle over 90 frames
    // (1.5 s) is kept rather than the one at the end.
    for (int i = 0; i < 90; ++i) {
        engine.frame(1.0 / 60);
        widest = std::max(widest, angleBetween(leg->transform().localRotation(), legRot));
        EXPECT_EQ(leg->transform().localPosition(), legRest);  // rotation channels leave the position alone
    }
    EXPECT_EQ(anim->currentState(), "walk");
    EXPECT_GT(widest, 20.0f);
    // Between them the two bounds hold the 25 degree swing: above 20 the leg really moves, below
    // 30 nothing is applied twice.
    EXPECT_LT(widest, 30.0f);  // the walk swings 25 degrees either way

    anim->setFloat("Forward", 0);
    // One second leaves time for the change to idle and for the leg to settle before it is
    // measured against its rest rotation.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_LT(angleBetween(leg->transform().localRotation(), legRot), 0.01f);
    EXPECT_EQ(prop->transform().localPosition(), Vec3(0, 2, 0));
}

TEST(AnimData, CreatureDeathTipsTheBodyOntoItsSide) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<AnimationSystem>());
    auto scene = std::make_unique<Scene>("T");
    Object* dino = scene->createObject("Dino");
    Object* body = scene->createObject("Body", dino);
    Animator* anim = dino->addComponent<Animator>();
    anim->setController("anim/creature.json");
    engine.openScene(std::move(scene));
    // Set right after the scene opens, with no frame in between, so the death starts from the
    // entry state.
    anim->setTrigger("Dead");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(anim->currentState(), "dead");
    // Turns the up vector by the body's own rotation. Standing gives y = 1 and a quarter turn
    // gives y = 0, whichever side it falls to.
    Vec3 up = body->transform().localRotation() * Vec3::up();
    EXPECT_NEAR(up.y, 0, 0.02);  // lying on its side
}

TEST(AnimData, MissingOrBrokenControllerLeavesTheAnimatorIdle) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<AnimationSystem>());
    auto scene = std::make_unique<Scene>("T");
    Animator* anim = scene->createObject("A")->addComponent<Animator>();
    // Names a file that is not there. Set from code this leaves the animator without a controller,
    // while the same mistake in a scene file refuses the whole scene, as the next test shows.
    anim->setController("anim/none.json");
    engine.openScene(std::move(scene));
    engine.frame(1.0 / 60);
    EXPECT_EQ(anim->controllerData(), nullptr);
    // With no controller there is no state, and its name reads as the empty string.
    EXPECT_EQ(anim->currentState(), "");
    anim->setTrigger("Attack");  // warns only
    // A good controller set later takes hold at once: the entry state is readable without another
    // frame.
    anim->setController("anim/enemy.json");
    EXPECT_EQ(anim->currentState(), "Walk");
}

TEST(AnimData, SceneFileSetsTheControllerAndAMissingOneFailsTheLoad) {
    Engine engine(COLOSSAL_DATA_DIR);
    // Brings in the engine's systems through the shared wiring rather than adding AnimationSystem
    // by hand, so the assert below also covers that wiring.
    installEngineSystems(engine);
    ASSERT_NE(engine.system<AnimationSystem>(), nullptr);
    ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/anim/rig.json"));
    // Loading only prepares the new scene; the switch has to be applied before its objects can be
    // found.
    engine.applyPendingSwitch();
    Animator* guard = engine.find("/Guard")->getComponent<Animator>();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->controller(), "anim/enemy.json");
    EXPECT_FLOAT_EQ(guard->speed, 2);
    EXPECT_EQ(guard->currentState(), "Walk");
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    // 30 frames are 0.5 s, doubled by the speed to 1 s of clip time, and 1 / 1.1 = 0.909. That is
    // still below 1, so the clip has not come round again.
    EXPECT_NEAR(guard->normalizedTime(), 0.5f * 2 / 1.1f, 1e-4);  // half a second at speed 2 of a 1.1 s walk

    std::string warning;
    // Gathers the text of warnings only, so that other log events cannot satisfy the searches
    // below.
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "warning") warning += e.dump();
    });
    EXPECT_FALSE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/anim/bad_controller.json"));
    // The sink holds a reference to the local `warning`, so it must be taken off before the test
    // returns.
    Log::setSink(nullptr);
    // A failed load leaves the scene that was open in place.
    EXPECT_EQ(engine.scene()->name, "AnimRig");
    // The warning has to lead to the fault: object path, component and field, and below that the
    // file that was not found.
    EXPECT_NE(warning.find("/Dino: Animator.controller"), std::string::npos) << warning;
    EXPECT_NE(warning.find("anim/missing.json"), std::string::npos) << warning;
}

// One broken piece of data and what its error must say. In each row either the controller or the
// clips text is given and the other is null, so a row breaks one file only.
struct BadData {
    const char* name;
    const char* controller;  // a controller file, or null when the row breaks the clips file
    const char* clips;       // null: the test clips
    std::vector<const char*> mustMention;
    // False for a clip name that does not exist: the controller is well formed by itself, and the
    // mistake shows only when its names are matched against the clips.
    bool checkerSees;  // a format error the data checker reports without the clips file
};

class AnimBadData : public ::testing::TestWithParam<BadData> {};

// The sound partner for rows that break the clips file; it plays "swing", the clip those rows
// spoil, and names clips.json as its source.
const char* kGoodController = R"({ "kind": "animator", "clips": "clips.json", "entry": "walk",
    "states": [ { "name": "walk", "clip": "swing" } ] })";

// Writes both files into a scratch directory, loads the controller expecting a DataError, then
// runs the checker over the same directory. The loader and the checker must both mention the same
// details.
TEST_P(AnimBadData, ErrorNamesTheFileTheStateAndTheField) {
    const BadData& c = GetParam();
    ScratchDir scratch("anim");
    const fs::path& dir = scratch.path();
    // An empty list of scenes keeps the checker's attention on the two animation files.
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the library reads it.
    std::ofstream(dir / "clips.json") << (c.clips ? c.clips : kTestClips);
    std::ofstream(dir / "bad.json") << (c.controller ? c.controller : kGoodController);
    SceneLibrary lib(dir.string());
    std::string msg;
    try {
        AnimatorController::load(lib, "bad.json");
        // Reached only when load() does not throw. The message then stays empty, so the searches
        // below fail as well.
        ADD_FAILURE() << "loaded broken data";
    } catch (const DataError& e) {
        msg = e.what();
    }
    // The blame has to fall on the file that holds the mistake: a fault in the clips is reported
    // under clips.json even though the load began with bad.json.
    EXPECT_NE(msg.find(c.controller ? "bad.json" : "clips.json"), std::string::npos) << msg;
    for (const char* m : c.mustMention)
        EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' not in: " << msg;
    auto errors = lib.checkAll();
    // The scratch directory lacks the other files that the game reads. Those reports are expected
    // and would spoil the count below.
    std::erase_if(errors, [](const std::string& e) { return e.find(": missing (the game reads it)") != std::string::npos; });
    // For a row marked false the checker's answer is not looked at; the loader's error has already
    // been tested.
    if (c.checkerSees) {
        // A broken clips file is reported for itself and for the controller that names it.
        ASSERT_EQ(errors.size(), c.controller ? 1u : 2u);
        for (const std::string& e : errors)
            for (const char* m : c.mustMention) EXPECT_NE(e.find(m), std::string::npos) << e;
    }
}

// The misspellings are the test data and must stay: "wlak", "Foward" and "exitime" are each looked
// for in the error. Positions count from 0, so in the keys row the times 0, 0.6, 0.5 stop rising
// at keys[2]. In the param row the transition leaves from two states and the error names the
// first, "walk". The entry row shows that case matters, as "Idle" does not match "idle". The first
// field becomes the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimBadData,
    ::testing::Values(BadData{"clip",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "walk",
                 "states": [ { "name": "walk", "clip": "swim" } ] })",
                              nullptr,
                              {"state \"walk\"", "clip", "swim"},
                              false},
                      BadData{"to",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest" } ],
                 "transitions": [ { "from": "idle", "to": "wlak", "hasExitTime": true } ] })",
                              nullptr,
                              {"state \"idle\"", "transitions[0].to", "wlak"},
                              true},
                      BadData{"param",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "parameters": [ { "name": "Forward", "type": "float" } ],
                 "states": [ { "name": "idle", "clip": "rest" }, { "name": "walk", "clip": "rest" } ],
                 "transitions": [ { "from": ["walk", "idle"], "to": "walk", "conditions": [ { "parameter": "Foward", "greater": 0.1 } ] } ] })",
                              nullptr,
                              {"state \"walk\"", "transitions[0].conditions[0].parameter", "Foward"},
                              true},
                      BadData{"test",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "parameters": [ { "name": "Forward", "type": "float" } ],
                 "states": [ { "name": "idle", "clip": "rest" } ],
                 "transitions": [ { "from": "idle", "to": "idle", "conditions": [ { "parameter": "Forward", "is": true } ] } ] })",
                              nullptr,
                              {"state \"idle\"", "transitions[0].conditions[0].is"},
                              true},
                      BadData{"key",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest" } ],
                 "transitions": [ { "from": "idle", "to": "idle", "hasExitTime": true, "exitime": 0.5 } ] })",
                              nullptr,
                              {"state \"idle\"", "transitions[0].exitime", "unknown key"},
                              true},
                      BadData{"speed",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest", "speed": "fast" } ] })",
                              nullptr,
                              {"state \"idle\"", "speed", "number"},
                              true},
                      BadData{"event",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest", "events": [ { "t": 0.5, "call": "Roar" } ] } ] })",
                              nullptr,
                              {"state \"idle\"", "events[0].call"},
                              true},
                      BadData{"op",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest", "events": [ { "t": 0.5, "call": "AnimProbe.Roar" } ] } ] })",
                              nullptr,
                              {"state \"idle\"", "events[0].call", "no operation Roar"},
                              true},
                      BadData{"arg",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "states": [ { "name": "idle", "clip": "rest", "events": [ { "t": 0.5, "call": "AnimProbe.Say" } ] } ] })",
                              nullptr,
                              {"state \"idle\"", "events[0].call", "needs an \"arg\""},
                              true},
                      BadData{"type",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "idle",
                 "parameters": [ { "name": "Run", "type": "boolean" } ], "states": [ { "name": "idle", "clip": "rest" } ] })",
                              nullptr,
                              {"parameter \"Run\"", "type"},
                              true},
                      BadData{"entry",
                              R"({ "kind": "animator", "clips": "clips.json", "entry": "Idle",
                 "states": [ { "name": "idle", "clip": "rest" } ] })",
                              nullptr,
                              {"entry", "Idle"},
                              true},
                      BadData{"property",
                              nullptr,
                              R"({ "kind": "clips", "clips": { "swing": { "length": 1, "channels": [
                 { "target": "Tail", "property": "rotation.w", "sine": { "amplitude": 1 } } ] } } })",
                              {"clip \"swing\"", "channels[0].property"},
                              true},
                      BadData{"keys",
                              nullptr,
                              R"({ "kind": "clips", "clips": { "swing": { "length": 1, "channels": [
                 { "target": "Tail", "property": "rotation.x", "keys": [[0, 0], [0.6, 1], [0.5, 2]] } ] } } })",
                              {"clip \"swing\"", "channels[0].keys[2]", "rise"},
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace colossal::test
