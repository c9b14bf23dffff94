// The shipped cities walked as a player would: from every spawn point (the three kinds in turn) and
// from crossings spread over the streets, the stick drives the creature in four directions. It is
// never held still by anything but a building or the edge of the ground, and the follow camera keeps
// its line to the creature clear of buildings but for a moment.
#include <gtest/gtest.h>

#include <sstream>

#include "../PlayStateReset.h"
#include "../frontend/FrontendFixture.h"
#include "creature/DinoController.h"
#include "creature/SmoothFollow.h"
#include "level/StatementHandler.h"
#include "platform/app/EngineWiring.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "state/CreatureKind.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

constexpr uint32_t kBuildings = 1u << 11;
constexpr uint32_t kEdge = 1u << 0;  // the walls at the edge of the ground
constexpr int kWalkFrames = 60;      // a second of sprinting each way
constexpr float kFreeWalk = 10;      // a creature not held goes at least this far in that time

class StreetWalk : public ::testing::TestWithParam<int> {
protected:
    StreetWalk() {
        engine.prefs = store.get();
        engine.services = &services;
        installEngineSystems(engine);
        Log::setQuiet(true);
    }
    ~StreetWalk() override {
        Log::setQuiet(false);
        engine.openScene(std::make_unique<Scene>("Empty"));
        resetPlayState();
        for (const CreatureKind& k : creatureKinds()) k.playerSelectionIndex = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // The level of the spawn point, with a kind and its first creature, started.
    DinoController* start(int sceneIndex, const CreatureKind& kind, int level) {
        for (const CreatureKind& k : creatureKinds()) prefs::set(k.modeKey, &k == &kind ? 1 : 0);
        prefs::set(keys::kEnv1, sceneIndex == 4 ? 1 : 0);
        prefs::set(keys::kEnv2, sceneIndex == 5 ? 1 : 0);
        prefs::set(keys::kChallengeMode, 1);
        prefs::set(keys::kFirstTime, 3);
        prefs::set(kind.currentLevelKey, level);
        EXPECT_TRUE(engine.loadScene(sceneIndex));
        engine.applyPendingSwitch();
        frames(2);
        // The enemies would end the walk with a catch; what holds the creature is the question here.
        if (Object* e = engine.find("/City/Enemies")) e->setActive(false);
        if (Object* b = engine.find("/Briefing")) b->getComponent<StatementHandler>()->startMission();
        frames(20);
        return DinoController::instance.get();
    }
    // Something that may hold the creature lies just ahead of it (its head and arms reach past its body).
    bool blockedAhead(DinoController& c, Vec3 dir) {
        auto* body = c.object().getComponent<CapsuleCollider>();
        const float r = body ? body->radius() * c.transform().lossyScale().x : 5;
        const Vec3 from = c.transform().position() + Vec3::up() * (r + 1);
        return engine.system<PhysicsSystem>()->sphereCast(from, r * 0.9f, dir, r * 2.5f + 6, kBuildings | kEdge);
    }
    // Sprints heading `yaw` for a second from where the creature is; "" or what held it.
    std::string walk(DinoController& c, float yaw, int& blockedFrames) {
        Transform& t = c.transform();
        t.setRotation(Quat::euler({0, yaw, 0}));
        Object* camera = engine.find("/Main Camera");
        auto* follow = camera->getComponent<SmoothFollow>();
        follow->X = 0;
        // The camera behind the creature, so the stick's forward is the heading.
        camera->transform().setPosition(t.position() - Quat::euler({0, yaw, 0}) * Vec3::forward() * 40 +
                                        Vec3::up() * 30);
        camera->transform().setRotation(Quat::euler({20, yaw, 0}));
        frames(1);
        InputSystem* in = engine.system<InputSystem>();
        const Vec3 before = t.position();
        in->setButton("Sprint", true);
        for (int i = 0; i < kWalkFrames; ++i) {
            frames(1);
            const Vec3 eye = camera->transform().position(), aim = follow->target->position();
            if (engine.system<PhysicsSystem>()->raycast(eye, aim - eye, distance(eye, aim), kBuildings))
                ++blockedFrames;
        }
        in->setButton("Sprint", false);
        frames(2);
        const Vec3 moved = t.position() - before;
        const float along = std::sqrt(moved.x * moved.x + moved.z * moved.z);
        if (along >= kFreeWalk) return "";
        const Vec3 dir = Quat::euler({0, yaw, 0}) * Vec3::forward();
        if (blockedAhead(c, dir)) return "";
        std::ostringstream why;
        why << "held after " << along << " at " << t.position().x << ", " << t.position().z;
        return why.str();
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    DatedServices services;
    Engine engine{COLOSSAL_DATA_DIR};
};

// Every spawn point of the city, each with one of the three kinds in turn, walked four ways; then
// crossings spread over the streets, walked four ways from there.
TEST_P(StreetWalk, NeverHeldButByABuildingOrTheEdge) {
    const int sceneIndex = GetParam();
    const auto& kinds = creatureKinds();
    int blocked = 0, walked = 0;
    for (int level = 1; level <= 10; ++level) {
        const CreatureKind& kind = kinds[level % kinds.size()];
        DinoController* c = start(sceneIndex, kind, level);
        ASSERT_NE(c, nullptr) << "level " << level;
        const Vec3 spawn = c->transform().position();
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            c->transform().setPosition(spawn);
            frames(1);
            EXPECT_EQ(walk(*c, yaw, blocked), "") << kind.name << " from spawn point " << level << " heading " << yaw;
            walked += kWalkFrames;
        }
    }
    const float streets[] = {-105, -35, 35, 105};  // ENV1's; ENV2's are 60 apart
    const float streets2[] = {-120, -60, 0, 60, 120};
    DinoController* c = start(sceneIndex, kinds[0], 4);
    ASSERT_NE(c, nullptr);
    const float* xs = sceneIndex == 4 ? streets : streets2;
    const int n = sceneIndex == 4 ? 4 : 5;
    for (int i = 0; i < n; i += 1)
        for (int j = (i % 2); j < n; j += 2) {
            const Vec3 at{xs[i], c->transform().position().y, xs[j]};
            for (float yaw : {45.0f, 135.0f, 225.0f, 315.0f}) {
                c->transform().setPosition(at);
                frames(1);
                EXPECT_EQ(walk(*c, yaw, blocked), "") << "from the crossing " << at.x << ", " << at.z
                                                     << " heading " << yaw;
                walked += kWalkFrames;
            }
        }
    // The camera's line to the creature passes through a building only now and then, for a moment.
    EXPECT_LT(blocked, walked / 20) << blocked << " of " << walked << " frames";
}

INSTANTIATE_TEST_SUITE_P(Cities, StreetWalk, ::testing::Values(4, 5),
                         [](const auto& info) { return info.param == 4 ? "ENV1" : "ENV2"; });

}  // namespace
}  // namespace colossal::test
