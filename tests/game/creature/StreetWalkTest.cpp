// The shipped cities walked as a player would: from every spawn point (the three kinds in turn) and
// from crossings spread over the streets, the stick drives the creature in four directions. It is
// never held still by anything but a building or the edge of the ground, and the follow camera keeps
// its line to the creature clear of buildings but for a moment. Beside the towers it turns without its
// tail catching, and every radiation target is within reach of the highest heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../PlayStateReset.h"
#include "../frontend/FrontendFixture.h"
#include "city/MissionTarget.h"
#include "creature/DinoController.h"
#include "creature/SmoothFollow.h"
#include "level/StatementHandler.h"
#include "platform/app/EngineWiring.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

constexpr uint32_t kBuildings = 1u << 11;
constexpr uint32_t kEdge = 1u << 0;  // the walls at the edge of the ground
constexpr int kWalkFrames = 60;      // a second of sprinting each way
constexpr float kFreeWalk = 10;      // a creature not held goes at least this far in that time
constexpr int kMoment = 30;          // frames: the camera's line may be blocked this long at most
constexpr float kTouching = 0.25f;   // the body's gap to a wall it stands against
constexpr float kStep = 1;           // how high a walking creature may step up (kerbs are 0.2)
// The creature of each kind whose head rides highest (kind, creature): the Brachiosaurus, the Yeti,
// the Cobra.
constexpr struct { int kind, creature; } kHighestHeads[] = {{0, 4}, {1, 3}, {2, 1}};

constexpr Vec3 kWallNormals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// What the follow camera saw of the creature over the walks.
struct Sight {
    int blocked = 0;  // frames with a building on the camera's line to the creature
    int run = 0;      // such frames in a row, now
    int longest = 0;  // the longest such run
};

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
    // Something that may hold the creature lies just ahead of it: a building before its body or its
    // head (which rides high and far ahead on some), or the edge's walls. The walls share the default
    // layer with the creature's own head and loose debris, so they are told by name.
    bool blockedAhead(DinoController& c, Vec3 dir, float reach = 2.5f) {
        auto* body = c.object().getComponent<CapsuleCollider>();
        const float r = body ? body->radius() * c.transform().lossyScale().x : 5;
        const Vec3 from = c.transform().position() + Vec3::up() * (r + 1);
        PhysicsSystem* physics = engine.system<PhysicsSystem>();
        if (physics->sphereCast(from, r * 0.9f, dir, r * reach + 6, kBuildings) ||
            edgeAhead(from, dir, r * (reach + 1) + 6))
            return true;
        for (Object* o : engine.findWithTag("Head"))
            if (auto* head = o->getComponent<SphereCollider>()) {
                const Vec3 at = o->transform().transformPoint(head->center());
                const float hr = head->radius() * o->transform().lossyScale().x;
                // A sweep misses what the sphere already overlaps; a ray from inside hits at once.
                if (physics->sphereCast(at - dir * hr, hr, dir, hr + 6, kBuildings) ||
                    physics->raycast(at, dir, hr + 6, kBuildings) || edgeAhead(at, dir, hr + 6))
                    return true;
            }
        return false;
    }
    // One of the edge's walls on the ray.
    bool edgeAhead(Vec3 from, Vec3 dir, float reach) {
        std::vector<RaycastHit> hits;
        engine.system<PhysicsSystem>()->raycastAll(from, dir, reach, kEdge, hits);
        for (const RaycastHit& h : hits)
            for (const char* wall : {"North", "South", "East", "West"})
                if (h.object && h.object->name == wall) return true;
        return false;
    }
    // The camera behind the creature heading `yaw`, so the stick's forward is the heading.
    SmoothFollow& cameraBehind(DinoController& c, float yaw) {
        Transform& t = c.transform();
        Object* camera = engine.find("/Main Camera");
        auto* follow = camera->getComponent<SmoothFollow>();
        follow->X = 0;
        camera->transform().setPosition(t.position() - Quat::euler({0, yaw, 0}) * Vec3::forward() * 40 +
                                        Vec3::up() * 30);
        camera->transform().setRotation(Quat::euler({20, yaw, 0}));
        return *follow;
    }
    // One frame; counts it when a building stands on the camera's line to the creature, and keeps the
    // longest run of such frames.
    void watchedFrame(SmoothFollow& follow, Sight& sight) {
        frames(1);
        const Vec3 eye = follow.transform().position(), aim = follow.target->position();
        if (engine.system<PhysicsSystem>()->raycast(eye, aim - eye, distance(eye, aim), kBuildings)) {
            ++sight.blocked;
            sight.longest = std::max(sight.longest, ++sight.run);
        } else {
            sight.run = 0;
        }
    }
    // Sprints heading `yaw` for a second from where the creature is; "" or what held it.
    std::string walk(DinoController& c, float yaw, Sight& sight) {
        Transform& t = c.transform();
        t.setRotation(Quat::euler({0, yaw, 0}));
        SmoothFollow& follow = cameraBehind(c, yaw);
        frames(1);
        InputSystem* in = engine.system<InputSystem>();
        const Vec3 before = t.position();
        in->setButton("Sprint", true);
        sight.run = 0;
        float rise = 0;
        for (int i = 0; i < kWalkFrames; ++i) {
            watchedFrame(follow, sight);
            rise = std::max(rise, t.position().y - before.y);
        }
        in->setButton("Sprint", false);
        frames(2);
        const Vec3 moved = t.position() - before;
        if (rise > kStep) {
            std::ostringstream why;
            why << "rose " << rise << " at " << t.position().x << ", " << t.position().z;
            return why.str();
        }
        const float along = std::sqrt(moved.x * moved.x + moved.z * moved.z);
        if (along >= kFreeWalk) return "";
        const Vec3 dir = Quat::euler({0, yaw, 0}) * Vec3::forward();
        if (blockedAhead(c, dir)) return "";
        std::ostringstream why;
        why << "held after " << along << " at " << t.position().x << ", " << t.position().z;
        return why.str();
    }

    // Put down at `at` facing `yaw`, the camera behind it, then sprints for `n` frames: how far above
    // `at` its root rose meanwhile.
    float sprintFrom(DinoController& c, Vec3 at, float yaw, int n) {
        c.transform().setPosition(at);
        c.transform().setRotation(Quat::euler({0, yaw, 0}));
        cameraBehind(c, yaw);
        frames(1);
        InputSystem* in = engine.system<InputSystem>();
        in->setButton("Sprint", true);
        float rise = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            rise = std::max(rise, c.transform().position().y - at.y);
        }
        in->setButton("Sprint", false);
        frames(2);
        return rise;
    }
    // How far ahead of its root the creature's head rides.
    float headReach(DinoController& c) {
        float reach = 0;
        for (Object* o : engine.findWithTag("Head")) {
            const Vec3 d = o->transform().position() - c.transform().position();
            reach = std::max(reach, std::sqrt(d.x * d.x + d.z * d.z));
        }
        return reach;
    }

    // The names of the city's `n` tallest buildings (each level load makes them anew).
    std::vector<std::string> tallestBuildings(int sceneIndex, size_t n) {
        start(sceneIndex, creatureKinds()[0], 4);
        std::vector<Transform*> all;
        for (auto& b : engine.find("/City/Buildings")->children()) all.push_back(&b->transform());
        std::sort(all.begin(), all.end(),
                  [](Transform* a, Transform* b) { return a->localScale().y > b->localScale().y; });
        std::vector<std::string> names;
        for (size_t k = 0; k < n && k < all.size(); ++k) names.push_back(all[k]->object().name);
        return names;
    }
    // Where a body of radius `r` stands at height `y` against the wall of a building facing `n`.
    static Vec3 against(const Transform& building, Vec3 n, float r, float y) {
        const bool across = std::fabs(std::remainder(building.eulerAngles().y, 180.0f)) > 45;
        const Vec3 half{(across ? building.localScale().z : building.localScale().x) / 2, 0,
                        (across ? building.localScale().x : building.localScale().z) / 2};
        const float gap = std::fabs(n.x) * half.x + std::fabs(n.z) * half.z + r + kTouching;
        return building.position() + n * gap + Vec3::up() * y;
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
    Sight sight;
    int walked = 0;
    for (int level = 1; level <= 10; ++level) {
        const CreatureKind& kind = kinds[level % kinds.size()];
        DinoController* c = start(sceneIndex, kind, level);
        ASSERT_NE(c, nullptr) << "level " << level;
        const Vec3 spawn = c->transform().position();
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            c->transform().setPosition(spawn);
            frames(1);
            EXPECT_EQ(walk(*c, yaw, sight), "")
                << kind.name << " from spawn point " << level << " heading " << yaw;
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
                EXPECT_EQ(walk(*c, yaw, sight), "")
                    << "from the crossing " << at.x << ", " << at.z << " heading " << yaw;
                walked += kWalkFrames;
            }
        }
    // The camera's line to the creature passes through a building only now and then, for a moment.
    EXPECT_LT(sight.blocked, walked / 20) << sight.blocked << " of " << walked << " frames";
    EXPECT_LE(sight.longest, kMoment) << "frames in a row";
}

// Beside the city's tallest towers, on each side, the creature walking along the wall with its body
// touching it is turned away from it or back the way it came: its tail and long body swing through
// where the wall stands, and it still turns and goes, never caught. A side whose neighbour in the block
// stands closer than the creature is wide is left out: there the creature has no room to stand.
TEST_P(StreetWalk, TurnsBesideTheTowersWithoutCatchingItsTail) {
    const int sceneIndex = GetParam();
    const std::vector<std::string> towers = tallestBuildings(sceneIndex, 4);
    int turns = 0;
    for (const CreatureKind& kind : creatureKinds()) {
        DinoController* c = start(sceneIndex, kind, 4);  // the largest size
        ASSERT_NE(c, nullptr);
        auto* body = c->object().getComponent<CapsuleCollider>();
        const float r = body->radius() * c->transform().lossyScale().x;
        float length = 0;  // how far its head reaches from its root, the head's sphere included
        for (Object* o : engine.findWithTag("Head"))
            if (auto* head = o->getComponent<SphereCollider>()) {
                const Vec3 d = o->transform().transformPoint(head->center()) - c->transform().position();
                length = std::max(length, std::sqrt(d.x * d.x + d.z * d.z) +
                                              head->radius() * o->transform().lossyScale().x);
            }
        InputSystem* in = engine.system<InputSystem>();
        for (const std::string& name : towers) {
            Object* tower = engine.find("/City/Buildings/" + name);
            ASSERT_NE(tower, nullptr) << name;
            for (const Vec3 n : kWallNormals) {
                // Along the wall, with the wall on the left: the stick's right is away from it.
                const float yaw = std::atan2(-n.z, n.x) * kRad2Deg;
                const Vec3 at = against(tower->transform(), n, r, c->transform().position().y);
                // The lane between this wall and the next building is narrower than the body is wide,
                // or than it is long when it turns away from the wall.
                const Vec3 wall = at - n * (r + kTouching) + Vec3::up() * r;
                if (engine.system<PhysicsSystem>()->raycast(wall + n * 0.05f, n,
                                                            r + kTouching + std::max(r, length), kBuildings))
                    continue;
                struct {
                    float right, forward;
                } sticks[] = {{1, 0}, {0, -1}};
                for (const auto& stick : sticks) {
                    c->transform().setPosition(at);
                    c->transform().setRotation(Quat::euler({0, yaw, 0}));
                    // The camera held still, so that the stick names one way in the world (a camera that
                    // follows the turn would turn the stick's right with it: a circle).
                    cameraBehind(*c, yaw).setEnabled(false);
                    frames(1);
                    const Vec3 wanted = Quat::euler({0, yaw, 0}) * Vec3{stick.right, 0, stick.forward};
                    in->setAxis("Horizontal", stick.right);
                    in->setAxis("Vertical", stick.forward);
                    frames(kWalkFrames);
                    in->setAxis("Horizontal", 0);
                    in->setAxis("Vertical", 0);
                    frames(2);
                    ++turns;
                    const Vec3 moved = c->transform().position() - at;
                    const float along = moved.x * wanted.x + moved.z * wanted.z;
                    const float facing = dot(c->transform().forward(), wanted);
                    // Another building across the street, or the edge, before its body or its head.
                    if (blockedAhead(*c, wanted)) continue;
                    EXPECT_GT(facing, 0.85f) << kind.name << " beside " << tower->name << " turning "
                                             << stick.right << ", " << stick.forward << " from " << yaw;
                    EXPECT_GT(along, kFreeWalk / 2)
                        << kind.name << " beside " << tower->name << " turning " << stick.right << ", "
                        << stick.forward << " from " << yaw;
                }
            }
        }
    }
    EXPECT_GT(turns, 0);
}

// With its back to each wall of the tallest towers (a quarter of the camera's distance between body and
// wall), the creature of each kind at the largest size keeps its follow camera out at a good share of
// the wanted distance at nearly every spot (the camera rises over the tower rather
// than pulling into the creature's back), with a clear line to it, not inside a building, and sees the
// creature whole at a sane place and size: at most half the view high, clear of the lower screen edge.
TEST_P(StreetWalk, BackToATowerTheCameraRisesAndKeepsItsDistance) {
    const int sceneIndex = GetParam();
    const std::vector<std::string> towers = tallestBuildings(sceneIndex, 4);
    PhysicsSystem* physics = nullptr;
    int views = 0, far = 0;  // spots, and those where the camera kept 0.6 of its distance
    for (const CreatureKind& kind : creatureKinds()) {
        DinoController* c = start(sceneIndex, kind, 4);
        ASSERT_NE(c, nullptr);
        physics = engine.system<PhysicsSystem>();
        const float r = c->object().getComponent<CapsuleCollider>()->radius() * c->transform().lossyScale().x;
        Object* camera = engine.find("/Main Camera");
        const float gap = camera->getComponent<SmoothFollow>()->distance / 4;  // between body and wall
        const float tanHalf = std::tan(camera->getComponent<Camera>()->fieldOfView * 0.5f * kDeg2Rad);
        for (const std::string& name : towers) {
            const Transform& tower = engine.find("/City/Buildings/" + name)->transform();
            for (const Vec3 n : kWallNormals) {
                const Vec3 at = against(tower, n, r, c->transform().position().y) + n * gap;
                // Another building across the lane, within the body's reach of the spot.
                const Vec3 wall = at - n * (gap + r + kTouching) + Vec3::up() * r;
                if (physics->raycast(wall + n * 0.05f, n, gap + 4 * r, kBuildings)) continue;
                c->transform().setPosition(at);
                c->transform().setRotation(Quat::euler({0, std::atan2(n.x, n.z) * kRad2Deg, 0}));
                SmoothFollow& follow = cameraBehind(*c, std::atan2(n.x, n.z) * kRad2Deg);
                frames(180);
                ++views;
                const std::string where = std::string(kind.name) + " at " + name;
                const Transform& view = camera->transform();
                const Vec3 eye = view.position(), top = follow.target->position();
                const Vec3 feet = c->transform().position();
                EXPECT_FALSE(physics->raycast(eye, top - eye, distance(eye, top), kBuildings)) << where;
                EXPECT_FALSE(physics->raycast(eye + Vec3::up() * 300, -Vec3::up(), 300, kBuildings))
                    << where << ": under a roof";
                // Up the screen from the middle, as a share of half the view's height.
                auto screenY = [&](Vec3 p) {
                    const Vec3 d = p - eye;
                    return dot(d, view.up()) / (dot(d, view.forward()) * tanHalf);
                };
                EXPECT_LT(std::fabs(screenY(top)), 0.9f) << where << ": the target out of the view";
                // Where even the steepest look is blocked (another tower beyond this one) it pulls in.
                if (distance(eye, top) < 0.6f * std::hypot(follow.distance, follow.height)) continue;
                ++far;
                EXPECT_LT((screenY(top) - screenY(feet)) / 2, 0.5f) << where << ": fills the view";
                EXPECT_GT(screenY(feet), -0.9f) << where << ": feet off the bottom";
            }
        }
    }
    EXPECT_GE(far, views * 0.85f) << "kept the distance at " << far << " of " << views;
    EXPECT_GT(views, 8);
}

// Every radiation target of the city (the five groups all shown) takes a head hit from the creature of
// each kind whose head rides highest (the Brachiosaurus, the Yeti, the Cobra) at the smallest and the
// largest level size: walked into from the street, its head strikes the bus's column, the building's
// walls or, over the roof, the building's stack.
TEST_P(StreetWalk, EveryRadiationTargetTakesAHeadHitFromTheHighestHeads) {
    const int sceneIndex = GetParam();
    int targets = 0;
    for (const auto& h : kHighestHeads)
        for (int level : {1, 4}) {
            const CreatureKind& kind = creatureKinds()[h.kind];
            kind.playerSelectionIndex = h.creature;
            // One group at a time on a fresh level, as a level shows them (the groups share spots, and
            // destroying a group's targets completes the level and stops its time).
            for (int g = 0; g < 5; ++g) {
                DinoController* c = start(sceneIndex, kind, level);
                ASSERT_NE(c, nullptr);
                auto* body = c->object().getComponent<CapsuleCollider>();
                const float r = body->radius() * c->transform().lossyScale().x;
                const float ground = c->transform().position().y;  // each walk starts on the street
                const float reach = headReach(*c);  // the walk starts with the head short of the target
                Object* group = engine.find("/City/Leveling" + std::to_string(g));
                if (!group) continue;
                for (int other = 0; other < 5; ++other)
                    if (Object* o = engine.find("/City/Leveling" + std::to_string(other)))
                        o->setActive(other == g);
                frames(1);
                std::vector<MissionTarget*> all;
                for (auto& o : group->children())
                    if (auto* m = o->getComponent<MissionTarget>()) all.push_back(m);
                targets += static_cast<int>(all.size());
                for (MissionTarget* m : all) {
                    const Transform& tt = m->transform();
                    const bool bus = m->object().name.rfind("RadiationBus", 0) == 0;
                    // A building from the street it faces; a bus from either side.
                    const Vec3 sides[] = {bus ? tt.right() : tt.forward(), bus ? -tt.right() : Vec3{}};
                    const float half = bus ? tt.localScale().x / 2 : tt.localScale().z / 2;
                    int hits = 0;
                    for (const Vec3& side : sides) {
                        if (side.length() < 0.5f || hits) continue;
                        const Vec3 at = tt.position() + side * (half + std::max(r, reach) + 6) +
                                        Vec3::up() * (ground - tt.position().y);
                        const float yaw = std::atan2(-side.x, -side.z) * kRad2Deg;
                        const int before = m->AttackingHit;  // the head may strike as it is put there
                        const float rise = sprintFrom(*c, at, yaw, 90);
                        hits = m->AttackingHit - before;
                        // Its head against the bus's column or the stack never lifts it.
                        EXPECT_LE(rise, kStep) << kind.name << " " << h.creature << " at level " << level
                                               << " against " << m->object().name << " of Leveling" << g;
                    }
                    EXPECT_GT(hits, 0) << kind.name << " " << h.creature << " at level " << level
                                       << " against " << m->object().name << " of Leveling" << g;
                }
            }
        }
    EXPECT_GT(targets, 0);
}

// A walking creature is held to the ground by its feet: the highest heads at the largest size, walked
// at the city's lowest buildings from each side, press their walls and roof edges (or, over a low
// roof, come down on it) and the creature never rises more than a step, until the building falls.
TEST_P(StreetWalk, HeadsPressingLowBuildingsNeverLiftTheCreature) {
    const int sceneIndex = GetParam();
    std::vector<std::string> lowest;  // the six lowest buildings, by name
    {
        start(sceneIndex, creatureKinds()[0], 4);
        std::vector<Transform*> all;
        for (auto& b : engine.find("/City/Buildings")->children()) all.push_back(&b->transform());
        std::sort(all.begin(), all.end(),
                  [](Transform* a, Transform* b) { return a->localScale().y < b->localScale().y; });
        for (size_t k = 0; k < 6 && k < all.size(); ++k) lowest.push_back(all[k]->object().name);
    }
    int walks = 0;
    for (const auto& h : kHighestHeads) {
        const CreatureKind& kind = creatureKinds()[h.kind];
        kind.playerSelectionIndex = h.creature;
        for (const std::string& name : lowest) {
            DinoController* c = start(sceneIndex, kind, 4);  // a fresh level: the building stands
            ASSERT_NE(c, nullptr);
            auto* body = c->object().getComponent<CapsuleCollider>();
            const float r = body->radius() * c->transform().lossyScale().x;
            const float ground = c->transform().position().y;
            const float reach = headReach(*c);
            Object* building = engine.find("/City/Buildings/" + name);
            ASSERT_NE(building, nullptr) << name;
            const Transform& bt = building->transform();
            const float half = std::max(bt.localScale().x, bt.localScale().z) / 2;
            for (const Vec3 side : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
                if (!engine.find("/City/Buildings/" + name)) break;  // fallen
                Vec3 at = bt.position() + side * (half + std::max(r, reach) + 4);
                at.y = ground;
                const float rise = sprintFrom(*c, at, std::atan2(-side.x, -side.z) * kRad2Deg, 60);
                ++walks;
                EXPECT_LE(rise, kStep) << kind.name << " " << h.creature << " at " << name << " from "
                                       << side.x << ", " << side.z;
            }
        }
    }
    EXPECT_GT(walks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, StreetWalk, ::testing::Values(4, 5),
                         [](const auto& info) { return info.param == 4 ? "ENV1" : "ENV2"; });

}  // namespace
}  // namespace colossal::test
