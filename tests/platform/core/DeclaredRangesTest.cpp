// Counts, sizes, durations, rates and speeds declare their sensible values beside the field; a scene
// value outside is a data error naming file, object, component, field, the value and the range, the
// same for the data check and the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* component;  // the component as the scene writes it, with the value
    const char* error;      // "" when the value is accepted; else the field, the value and the range
};

const Case kCases[] = {
    {R"({"type": "ParticleEmitter", "maxParticles": 4294967296})",
     "ParticleEmitter.maxParticles: 4294967296 is outside 0..20000"},
    {R"({"type": "Text", "fontSize": 0})", "Text.fontSize: 0 is outside 1..1000"},
    {R"({"type": "Text", "fontSize": 64})", ""},
    {R"({"type": "CapsuleCollider", "radius": -1})", "CapsuleCollider.radius: -1 is outside 0..1000"},
    {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "BoxCollider.size: -2 is outside 0..1000"},
    {R"({"type": "NavAgent", "speed": 1e9})", "NavAgent.speed: 1000000000.0 is outside 0..1000"},
    {R"({"type": "RigidBody", "mass": 50})", ""},
    {R"({"type": "RotationTween", "period": -0.5})", "RotationTween.period: -0.5 is outside 0..3600"},
    // a part's field, a list and the game's own components
    {R"({"type": "DinoController", "MaxSpeed": 40000})", "DinoController.MaxSpeed: 40000 is outside 0..1000"},
    {R"({"type": "CreatureFx", "AttackStrength": [1, 50]})",
     "CreatureFx.AttackStrength: 50 is outside 0..10"},
    {R"({"type": "SmoothFollow", "heightDamping": 1e6})",
     "SmoothFollow.heightDamping: 1000000.0 is outside 0..1000"},
    {R"({"type": "NavMeshMovement", "AIsoundDelay": -1})",
     "NavMeshMovement.AIsoundDelay: -1 is outside 0..3600"},
    {R"({"type": "DebrisPool", "capacity": 1000000})", "DebrisPool.capacity: 1000000 is outside 0..1000"},
    {R"({"type": "HitStop", "slowScale": 2})", "HitStop.slowScale: 2 is outside 0..1"},
};

TEST(DeclaredRanges, AValueOutsideIsADataErrorForTheCheckAndTheLoad) {
    ScratchDir dir("ranges");
    const fs::path data = dir.path();
    fs::create_directories(data / "scenes");
    std::ofstream(data / "build.json") << R"({"scenes": ["scenes/good.json", "scenes/bad.json"]})";
    std::ofstream(data / "scenes/good.json") << R"({"scene": "Good", "objects": [{"name": "G"}]})";
    Log::setQuiet(true);
    std::vector<std::string> warnings;
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "warning") warnings.push_back(e.value("message", ""));
    });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.component);
        std::ofstream(data / "scenes/bad.json")
            << R"({"scene": "Bad", "objects": [{"name": "A", "children": [{"name": "Part", "components": [)"
            << c.component << "]}]}]}";
        auto expectNamed = [&](const std::string& message, const char* where) {
            for (const char* part : {"scenes/bad.json", "/A/Part", c.error})
                EXPECT_NE(message.find(part), std::string::npos) << where << ": " << message;
        };

        std::string checked;
        try {
            SceneLibrary(data.string()).checkFile("scenes/bad.json");
        } catch (const DataError& e) {
            checked = e.what();
        }
        if (*c.error)
            expectNamed(checked, "check");
        else
            EXPECT_EQ(checked, "");

        Engine engine(data.string());
        ASSERT_TRUE(engine.loadScene("Good"));
        engine.applyPendingSwitch();
        warnings.clear();
        const bool loaded = engine.loadScene("Bad");
        EXPECT_EQ(loaded, !*c.error);
        if (*c.error) {
            ASSERT_EQ(warnings.size(), 1u);
            expectNamed(warnings[0], "load");
            EXPECT_EQ(engine.scene()->name, "Good");
        }
    }
    Log::setSink(nullptr);
    Log::setQuiet(false);
}

}  // namespace
}  // namespace colossal
