#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../../TestRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace colossal::test {

// Records the contact and trigger events its object receives, by the other object's name.
class PhysicsProbe : public Component {
public:
    std::vector<std::string> contacts, triggers;
    void onContactBegin(Object& other) override { contacts.push_back(other.name); }
    void onTriggerEnter(Object& other) override { triggers.push_back(other.name); }
    static void describe(Describe<PhysicsProbe>&) {}
};

namespace {

using Names = std::vector<std::string>;

class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        useTestComponent<PhysicsProbe>("PhysicsProbe");
        engine.addSystem(std::make_unique<PhysicsSystem>());
        physics = engine.system<PhysicsSystem>();
        auto s = std::make_unique<Scene>("T");
        scene = s.get();
        engine.openScene(std::move(s));
    }

    Object* make(const std::string& name, Vec3 position, Object* parent = nullptr) {
        Object* o = scene->createObject(name, parent);
        o->transform().setLocalPosition(position);
        return o;
    }
    Object* box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, Object* parent = nullptr) {
        Object* o = make(name, position, parent);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // A 40 x 40 floor whose top is at y = 0.
    Object* ground() { return box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    // A dynamic unit box whose bottom starts at `bottom`.
    RigidBody* crate(const std::string& name, float bottom, Vec3 at = {}) {
        return box(name, {at.x, bottom + 0.5f, at.z})->addComponent<RigidBody>();
    }
    static PhysicsProbe* probe(Object* o) { return o->addComponent<PhysicsProbe>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    float y(Object* o) { return o->transform().position().y; }

    Engine engine;
    PhysicsSystem* physics = nullptr;
    Scene* scene = nullptr;
};

// ---------------------------------------------------------------- contacts

TEST_F(Physics, RestingBodyBeginsContactOnceToBothObjects) {
    PhysicsProbe* floor = probe(ground());
    RigidBody* c = crate("Crate", 1.0f);
    PhysicsProbe* cp = probe(&c->object());
    steps(100);
    EXPECT_EQ(floor->contacts, Names{"Crate"});
    EXPECT_EQ(cp->contacts, Names{"Ground"});
    EXPECT_NEAR(y(&c->object()), 0.5f, 0.02f);  // came to rest on the floor
    EXPECT_TRUE(floor->triggers.empty());
}

TEST_F(Physics, SeparatingAndTouchingAgainBeginsAgain) {
    PhysicsProbe* floor = probe(ground());
    RigidBody* c = crate("Crate", 0.2f);
    steps(50);
    ASSERT_EQ(floor->contacts.size(), 1u);
    c->transform().setPosition({0, 3, 0});  // lifted away by code
    steps(20);
    EXPECT_EQ(floor->contacts.size(), 1u) << "still in the air";
    steps(80);
    EXPECT_EQ(floor->contacts, (Names{"Crate", "Crate"}));
}

TEST_F(Physics, TriggerEntersOnceToBothAndStopsNothing) {
    ground();
    Object* volume = box("Volume", {0, 3, 0}, {4, 1, 4});
    volume->getComponent<BoxCollider>()->setTrigger(true);
    PhysicsProbe* vp = probe(volume);
    RigidBody* c = crate("Crate", 5);
    PhysicsProbe* cp = probe(&c->object());
    steps(150);
    EXPECT_EQ(vp->triggers, Names{"Crate"});
    EXPECT_EQ(cp->triggers, Names{"Volume"});
    EXPECT_TRUE(vp->contacts.empty());
    EXPECT_EQ(cp->contacts, Names{"Ground"});
    EXPECT_NEAR(y(&c->object()), 0.5f, 0.02f) << "fell through the volume onto the floor";
}

TEST_F(Physics, StaticTriggerIgnoresStaticAndKinematicAgainstStaticIsSilent) {
    PhysicsProbe* floor = probe(ground());
    Object* volume = box("Volume", {0, 0, 0}, {4, 4, 4});
    volume->getComponent<BoxCollider>()->setTrigger(true);
    PhysicsProbe* vp = probe(volume);
    Object* k = box("Kinematic", {5, 0.4f, 0});  // sinks into the floor a little
    RigidBody* kb = k->addComponent<RigidBody>();
    kb->isKinematic = true;
    PhysicsProbe* kp = probe(k);
    steps(50);
    EXPECT_TRUE(floor->contacts.empty());
    EXPECT_TRUE(kp->contacts.empty());
    EXPECT_TRUE(vp->triggers.empty()) << "a static trigger overlapping the static floor";
    EXPECT_EQ(k->transform().position(), (Vec3{5, 0.4f, 0})) << "kinematic: not moved by gravity";
    // A kinematic body entering a trigger does report.
    kb->movePosition({1, 0.4f, 0});
    steps(2);
    EXPECT_EQ(vp->triggers, Names{"Kinematic"});
    EXPECT_EQ(kp->triggers, Names{"Volume"});
}

TEST_F(Physics, KinematicBodyPushesDynamicAndReportsContact) {
    physics->setGravity({});
    Object* k = box("Pusher", {0, 0, 0});
    RigidBody* kb = k->addComponent<RigidBody>();
    kb->isKinematic = true;
    RigidBody* c = crate("Crate", -0.5f, {0, 0, 2});
    PhysicsProbe* cp = probe(&c->object());
    for (int i = 1; i <= 50; ++i) {
        kb->movePosition({0, 0, 0.04f * i});  // 2 m/s along +Z
        steps(1);
    }
    EXPECT_EQ(cp->contacts, Names{"Pusher"});
    EXPECT_GT(c->transform().position().z, 2.5f);
    EXPECT_NEAR(k->transform().position().z, 2.0f, 1e-5f) << "the kinematic body went where it was sent";
}

TEST_F(Physics, ChildCollidersReportTheirOwnObjectAndTheBodyHearsToo) {
    physics->setGravity({});
    PhysicsProbe* building = probe(box("Building", {0, 0, 6}, {4, 4, 1}));
    Object* creature = box("Creature", {0, 0, 0}, {1, 1, 2});
    Object* head = box("Head", {0, 0, 1.5f}, {0.5f, 0.5f, 0.5f}, creature);
    head->tag = "Head";
    RigidBody* rb = creature->addComponent<RigidBody>();
    PhysicsProbe* cp = probe(creature);
    PhysicsProbe* hp = probe(head);
    EXPECT_EQ(head->getComponent<BoxCollider>()->attachedRigidBody(), rb);
    rb->setVelocity({0, 0, 4});
    steps(60);
    // The head reaches the building first; the body's own collider never gets there.
    EXPECT_EQ(building->contacts, Names{"Head"});
    EXPECT_EQ(hp->contacts, Names{"Building"});
    EXPECT_EQ(cp->contacts, Names{"Building"}) << "the rigid body's object hears its child's contact";
}

TEST_F(Physics, TriggerOnABodysChildReportsToVolumeOtherAndBody) {
    physics->setGravity({});
    PhysicsProbe* car = probe(box("Car", {0, 0, 5}));
    Object* creature = box("Creature", {0, 0, 0});
    Object* hit = box("Hit", {0, 0, 1.5f}, {1, 1, 1}, creature);
    hit->getComponent<BoxCollider>()->setTrigger(true);
    RigidBody* rb = creature->addComponent<RigidBody>();
    PhysicsProbe* cp = probe(creature);
    PhysicsProbe* hp = probe(hit);
    rb->setVelocity({0, 0, 3});
    steps(100);
    EXPECT_EQ(hp->triggers, Names{"Car"});
    EXPECT_EQ(car->triggers, Names{"Hit"});
    EXPECT_EQ(cp->triggers, Names{"Car"});
    EXPECT_EQ(cp->contacts, Names{"Car"}) << "then the body itself ran into the car";
}

// ---------------------------------------------------------------- ray casts

TEST_F(Physics, RaycastRespectsTheLayerMask) {
    Object* near = box("Near", {0, 5, 0});
    near->setLayer(3);
    Object* far = box("Far", {0, 1, 0});
    far->setLayer(5);
    struct Case {
        uint32_t mask;
        const char* hit;
        float distance;
    } cases[] = {
        {kAllLayers, "Near", 4.5f},
        {layerBit(3) | layerBit(5), "Near", 4.5f},
        {layerBit(5), "Far", 8.5f},
        {layerBit(0) | layerBit(4), nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = physics->raycast({0, 10, 0}, {0, -1, 0}, 100, c.mask, &hit);
        ASSERT_EQ(got, c.hit != nullptr) << "mask " << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.object->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_EQ(hit.rigidBody, nullptr);
    }
    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, -1, 0}, 4.4f, kAllLayers, nullptr)) << "too short";
}

TEST_F(Physics, RaycastSkipsTriggersUnlessAskedAndReportsTheChildOfABody) {
    Object* volume = box("Volume", {0, 5, 0});
    volume->getComponent<BoxCollider>()->setTrigger(true);
    Object* body = box("Body", {0, 0, 0}, {1, 1, 1});
    Object* head = box("Head", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, body);
    head->setLayer(9);
    RigidBody* rb = body->addComponent<RigidBody>();
    rb->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.object, head);
    EXPECT_EQ(hit.rigidBody, rb);
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);
    ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -1, 0}, 100, kAllLayers, &hit, true));
    EXPECT_EQ(hit.object, volume);
    ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -1, 0}, 100, ~layerBit(9), &hit));
    EXPECT_EQ(hit.object, body) << "the head's layer is masked out; the body's collider is under it";
}

// Boxes are met in closed form: the faces of a turned box, from every side, at the exact distance,
// and a ray that starts inside meets the nearest face at once.
TEST_F(Physics, RaycastMeetsTheFacesOfATurnedBox) {
    Object* slab = box("Slab", {2, 3, -1}, {4, 2, 6});
    const Quat turn = Quat::euler({20, 35, 0});
    slab->transform().setRotation(turn);
    const Vec3 centre{2, 3, -1};  // half extents 2, 1, 3
    struct Case {
        const char* what;
        Vec3 from;  // in the box's frame
        Vec3 along;
        float distance;  // -1: a miss
        Vec3 normal;     // in the box's frame
    } cases[] = {
        {"onto the top", {0.5f, 9, 1}, {0, -1, 0}, 8, {0, 1, 0}},
        {"onto the bottom", {-1, -7, 2}, {0, 1, 0}, 6, {0, -1, 0}},
        {"onto an end", {10, 0.2f, 0}, {-1, 0, 0}, 8, {1, 0, 0}},
        {"onto a side", {0, 0, -9}, {0, 0, 1}, 6, {0, 0, -1}},
        {"beside it", {2.5f, 9, 0}, {0, -1, 0}, -1, {}},
        {"away from it", {0, 9, 0}, {0, 1, 0}, -1, {}},
        {"short of it", {0, 20, 0}, {0, -1, 0}, -1, {}},
        {"from inside, near the top", {0, 0.9f, 0}, {1, 0, 0}, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = physics->raycast(centre + turn * c.from, turn * c.along, 12, kAllLayers, &hit);
        ASSERT_EQ(got, c.distance >= 0) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.object, slab) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(distance(hit.normal, turn * c.normal), 0, 1e-4f) << c.what;
        EXPECT_NEAR(distance(hit.point, centre + turn * (c.from + c.along * c.distance)), 0, 1e-3f) << c.what;
    }
}

// A query on layers that hold a few statics and no body tests those alone: it still sees a collider
// that took or left one of its layers after it was placed, and a body that has a solid collider there.
TEST_F(Physics, AQueryOnAFewLayersFollowsLayerChangesAndBodies) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10})->setLayer(8);
    Object* plank = box("Plank", {0, 2, 0}, {2, 0.2f, 2});
    Object* crate = box("Crate", {0, 5, 0});
    Object* lid = box("Lid", {0, 1, 0}, {1, 0.2f, 1}, crate);
    crate->addComponent<RigidBody>()->isKinematic = true;
    steps(1);
    auto below = [&]() -> std::string {
        RaycastHit hit;
        return physics->raycast({0, 10, 0}, {0, -1, 0}, 100, layerBit(8), &hit) ? hit.object->name : "";
    };
    EXPECT_EQ(below(), "Floor");
    plank->setLayer(8);
    EXPECT_EQ(below(), "Plank");
    plank->setLayer(0);
    EXPECT_EQ(below(), "Floor");
    crate->setLayer(8);
    EXPECT_EQ(below(), "Crate") << "a body's own collider";
    crate->setLayer(0);
    lid->setLayer(8);
    EXPECT_EQ(below(), "Lid") << "a body's child collider";
    lid->setActive(false);
    EXPECT_EQ(below(), "Floor");
}

TEST_F(Physics, GroundCheckFromARestingBodysFeetHitsTheGround) {
    // The creature's ground check: from just above its position, straight down, a short way.
    ground()->setLayer(8);
    Object* creature = make("Creature", {0, 1, 0});
    auto* capsule = creature->addComponent<CapsuleCollider>();
    capsule->setCenter({0, 1, 0});
    RigidBody* rb = creature->addComponent<RigidBody>();
    rb->constraints = RigidBody::FreezeRotation;
    steps(100);
    Vec3 feet = creature->transform().position();
    RaycastHit hit;
    EXPECT_TRUE(physics->raycast(feet + Vec3{0, 0.0001f, 0}, {0, -1, 0}, 0.1f, layerBit(8), &hit))
        << "resting at y = " << feet.y;
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_FALSE(physics->raycast(feet + Vec3{0, 0.5f, 0}, {0, -1, 0}, 0.1f, layerBit(8), nullptr));
}

// ---------------------------------------------------------------- body settings

TEST_F(Physics, FreezePositionYKeepsTheHeightWhateverVelocityIsSet) {
    RigidBody* c = crate("Crate", 2);
    c->constraints = RigidBody::FreezePositionY | RigidBody::FreezeRotation;
    const float start = y(&c->object());
    const Vec3 pushes[] = {{1, 5, 0}, {0, -7, 2}, {-3, 40, 0}, {0, -0.5f, -1}};
    for (int i = 0; i < 40; ++i) {
        c->setVelocity(pushes[i % 4]);
        steps(1);
        ASSERT_EQ(y(&c->object()), start) << "step " << i;
        EXPECT_EQ(c->velocity().y, 0);
    }
    EXPECT_NE(c->transform().position().x, 0) << "the other axes still move";
}

TEST_F(Physics, FreezeRotationKeepsTheRotationAndCodeMayStillTurnIt) {
    physics->setGravity({});
    RigidBody* c = crate("Crate", 0);
    c->constraints = RigidBody::FreezeRotation;
    c->setAngularVelocity({3, 2, 1});
    steps(10);
    EXPECT_EQ(c->transform().rotation(), Quat{});
    c->transform().setRotation(Quat::euler({0, 90, 0}));  // the creature turns itself by code
    c->setVelocity({1, 0, 0});
    steps(10);
    EXPECT_LT(angleBetween(c->transform().rotation(), Quat::euler({0, 90, 0})), 1e-3f);
    EXPECT_NEAR(c->transform().position().x, 0.2f, 1e-4f);
}

TEST_F(Physics, GravityOffKeepsTheVerticalVelocity) {
    RigidBody* c = crate("Crate", 0);
    c->useGravity = false;
    c->setVelocity({0, 2, 0});
    const float start = y(&c->object());
    steps(50);
    EXPECT_NEAR(c->velocity().y, 2, 1e-4f);
    EXPECT_NEAR(y(&c->object()) - start, 2, 1e-3f);
    c->useGravity = true;  // switched back on (a creature's death)
    steps(1);
    EXPECT_NEAR(c->velocity().y, 2 - 9.81f * 0.02f, 1e-4f);
}

TEST_F(Physics, AForceActsForOneStep) {
    struct Case {
        float mass;
        Vec3 force;
        ForceMode mode;
        Vec3 change;
    } cases[] = {
        {1, {25, 0, 0}, ForceMode::Force, {0.5f, 0, 0}},  // a prop's push
        {2, {0, 0, 10}, ForceMode::Force, {0, 0, 0.1f}},
        {0.5f, {1000, 1000, 0}, ForceMode::Force, {40, 40, 0}},  // a tree's push
        {2, {4, 0, 0}, ForceMode::Impulse, {2, 0, 0}},
        {2, {4, 0, 0}, ForceMode::VelocityChange, {4, 0, 0}},
        {2, {4, 0, 0}, ForceMode::Acceleration, {0.08f, 0, 0}},
    };
    physics->setGravity({});
    for (const Case& k : cases) {
        RigidBody* c = crate("Crate", 0);
        c->mass = k.mass;
        c->addForce(k.force, k.mode);
        EXPECT_EQ(c->velocity(), Vec3{}) << "nothing happens before the step";
        steps(1);
        Vec3 v = c->velocity();
        EXPECT_NEAR(v.x, k.change.x, 1e-4f) << k.mass;
        EXPECT_NEAR(v.y, k.change.y, 1e-4f) << k.mass;
        EXPECT_NEAR(v.z, k.change.z, 1e-4f) << k.mass;
        steps(5);
        EXPECT_NEAR((c->velocity() - v).length(), 0, 1e-5f) << "applied once";
        engine.destroy(&c->object());
        steps(1);
    }
}

TEST_F(Physics, ABodyAddedAtRunTimeFallsAndLands) {
    PhysicsProbe* floor = probe(ground());
    Object* prop = box("Prop", {0, 3, 0});
    steps(20);
    EXPECT_EQ(y(prop), 3) << "a static collider stays";
    RigidBody* rb = prop->addComponent<RigidBody>();
    EXPECT_EQ(prop->getComponent<BoxCollider>()->attachedRigidBody(), rb);
    steps(100);
    EXPECT_NEAR(y(prop), 0.5f, 0.02f);
    EXPECT_EQ(floor->contacts, Names{"Prop"});
}

TEST_F(Physics, ABodyAddedToAGroundedPropTouchesTheGroundAtOnce) {
    // A tree stands on the ground; the hit that gives it a body gives one ground contact (its landing).
    PhysicsProbe* floor = probe(ground());
    Object* tree = box("Tree", {0, 1, 0}, {0.5f, 2, 0.5f});
    PhysicsProbe* tp = probe(tree);
    steps(5);
    EXPECT_TRUE(tp->contacts.empty());
    tree->addComponent<RigidBody>()->addForce({0, 0, 30});
    steps(80);
    EXPECT_EQ(floor->contacts, Names{"Tree"});
    EXPECT_EQ(tp->contacts, Names{"Ground"});
    EXPECT_GT(tree->transform().position().z, 0.02f) << "pushed forward";
}

TEST_F(Physics, DestroyingTheBodyLeavesAStaticCollider) {
    ground();
    RigidBody* rb = crate("Crate", 0.5f);
    Object* c = &rb->object();
    steps(60);
    Component::destroy(rb);
    steps(1);
    Vec3 rest = c->transform().position();
    EXPECT_EQ(c->getComponent<RigidBody>(), nullptr);
    EXPECT_EQ(physics->bodyCount(), 0);
    RigidBody* top = crate("Top", 3);
    steps(100);
    EXPECT_NEAR(y(&top->object()), rest.y + 1, 0.03f) << "landed on the now static crate";
    EXPECT_EQ(c->transform().position(), rest) << "static: not pushed";
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0.3f, 10, 0.3f}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &top->object());
}

TEST_F(Physics, DisablingAColliderLetsABodyFallThrough) {
    Object* floor = ground();
    RigidBody* c = crate("Crate", 0.2f);
    steps(50);
    ASSERT_NEAR(y(&c->object()), 0.5f, 0.02f);
    floor->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics->raycast({5, 5, 5}, {0, -1, 0}, 100)) << "gone at once";
    steps(30);
    EXPECT_LT(y(&c->object()), -0.5f);
    floor->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(physics->raycast({5, 5, 5}, {0, -1, 0}, 100));
}

TEST_F(Physics, ACollapsingBuildingGoesKinematicThenSinksThroughTheGround) {
    PhysicsProbe* floor = probe(ground());
    Object* building = make("Building", {0, 2, 0});
    building->transform().setLocalScale({4, 4, 4});
    building->addComponent<MeshCollider>()->setMesh("box");
    RigidBody* rb = building->addComponent<RigidBody>();
    rb->isKinematic = true;
    steps(30);
    EXPECT_EQ(y(building), 2);
    rb->isKinematic = false;
    building->getComponent<MeshCollider>()->setEnabled(false);
    steps(50);
    EXPECT_LT(y(building), -2) << "falls with no collider to stop it";
    EXPECT_TRUE(floor->contacts.empty());
}

// ---------------------------------------------------------------- following transforms

TEST_F(Physics, StaticCollidersFollowTheirObjectsAndParentsWhenMovedByCode) {
    Object* street = make("Street", {0, 0, 0});
    Object* pole = box("Pole", {0, 1, 0}, {1, 2, 1}, street);
    auto hitAt = [&](Vec3 from) {
        RaycastHit hit;
        return physics->raycast(from, {0, -1, 0}, 100, kAllLayers, &hit) ? hit.object : nullptr;
    };
    EXPECT_EQ(hitAt({0, 10, 0}), pole);
    pole->transform().setLocalPosition({3, 1, 0});
    EXPECT_EQ(hitAt({0, 10, 0}), nullptr);
    EXPECT_EQ(hitAt({3, 10, 0}), pole);
    street->transform().setPosition({0, 0, 7});
    EXPECT_EQ(hitAt({3, 10, 0}), nullptr);
    EXPECT_EQ(hitAt({3, 10, 7}), pole);
    street->transform().setLocalScale({1, 3, 1});  // taller: the top is at 9
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({3, 10, 7}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 6, 1e-3f);
    // A falling body meets the moved pole where it is now.
    RigidBody* c = crate("Crate", 12, {3, 0, 7});
    steps(120);
    EXPECT_NEAR(y(&c->object()), 6.5f, 0.03f);
}

TEST_F(Physics, AChildColliderMovedOnItsBodyMovesWithinTheBody) {
    Object* body = box("Body", {0, 0, 0});
    Object* jaw = box("Jaw", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, body);
    body->addComponent<RigidBody>()->isKinematic = true;
    RaycastHit hit;
    EXPECT_FALSE(physics->raycast({0, 10, 2}, {0, -1, 0}, 100, kAllLayers, &hit));
    jaw->transform().setLocalPosition({0, 0, 2});  // animated forward
    ASSERT_TRUE(physics->raycast({0, 10, 2}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.object, jaw);
    body->transform().setPosition({5, 0, 0});
    ASSERT_TRUE(physics->raycast({5, 10, 2}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.object, jaw);
}

// A body whose bounds a query brought up to date, then moved (by code or by movePosition) before the
// step, is met at its new place by that very step.
TEST_F(Physics, ABodyMovedAfterAQueryIsMetWhereItIsNowByTheNextStep) {
    for (bool byMovePosition : {false, true}) {
        Object* slab = box("Slab", {0, 1, 0}, {4, 2, 4});
        slab->setLayer(3);
        RigidBody* rb = slab->addComponent<RigidBody>();
        rb->isKinematic = true;
        RigidBody* floating = crate("Post", 0.5f, {20, 0, 0});  // a body: a kinematic one meets no static
        floating->useGravity = false;
        PhysicsProbe* post = probe(&floating->object());
        steps(1);
        slab->transform().setPosition({10, 1, 0});
        EXPECT_TRUE(physics->raycast({10, 10, 0}, {0, -1, 0}, 100, layerBit(3), nullptr));  // bounds fresh
        if (byMovePosition)
            rb->movePosition({20, 1, 0});
        else
            slab->transform().setPosition({20, 1, 0});
        steps(1);
        EXPECT_EQ(post->contacts, Names{"Slab"}) << (byMovePosition ? "movePosition" : "moved by code");
        engine.destroy(slab);
        engine.destroy(&post->object());
        steps(1);
    }
}

// A query on other layers leaves a moved body's bounds as they were; the next query that can meet it,
// on the body's layer or on a child collider's, finds it where it is now and not where it was.
TEST_F(Physics, AQueryOnOtherLayersLeavesAMovedBodyForTheQueryThatCanMeetIt) {
    Object* walker = box("Walker", {0, 0.5f, 0});
    walker->setLayer(3);
    Object* arm = box("Arm", {0, 0, 2}, {0.4f, 0.4f, 0.4f}, walker);
    arm->setLayer(7);
    walker->addComponent<RigidBody>()->isKinematic = true;
    steps(1);
    auto hitAt = [&](Vec3 from, int layer) {
        RaycastHit hit;
        return physics->raycast(from, {0, -1, 0}, 100, layerBit(layer), &hit) ? hit.object : nullptr;
    };
    struct Case {
        int layer;    // the second query's
        Vec3 offset;  // where it looks, from the walker's root
        Object* found;
    } cases[] = {{3, {0, 0, 0}, walker}, {7, {0, 0, 2}, arm}};
    float x = 0;
    for (const Case& c : cases) {
        const float from = x;
        x += 6;
        walker->transform().setPosition({x, 0.5f, 0});
        EXPECT_EQ(hitAt({x, 10, 0}, 5), nullptr);  // meets nothing on layer 5; the walker stays stale
        EXPECT_EQ(hitAt(Vec3{x, 10, 0} + c.offset, c.layer), c.found) << "layer " << c.layer;
        EXPECT_EQ(hitAt(Vec3{from, 10, 0} + c.offset, c.layer), nullptr) << "where it was, layer " << c.layer;
    }
    // Moved by the step: a falling crate, asked for first on another layer.
    RigidBody* crate = this->crate("Crate", 20, {-10, 0, 0});
    crate->object().setLayer(4);
    steps(20);
    RaycastHit hit;
    EXPECT_FALSE(physics->raycast({-10, 30, 0}, {0, -1, 0}, 100, layerBit(5), &hit));
    ASSERT_TRUE(physics->raycast({-10, 30, 0}, {0, -1, 0}, 100, layerBit(4), &hit));
    EXPECT_NEAR(hit.point.y, y(&crate->object()) + 0.5f, 1e-3f);
}

TEST_F(Physics, ReparentingUnderABodyMakesTheColliderPartOfIt) {
    physics->setGravity({});
    Object* creature = box("Creature", {0, 0, 0});
    RigidBody* rb = creature->addComponent<RigidBody>();
    Object* rock = box("Rock", {0, 0, 3});
    EXPECT_EQ(rock->getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    rock->setParent(creature);
    EXPECT_EQ(rock->getComponent<BoxCollider>()->attachedRigidBody(), nullptr) << "noticed before the step";
    rb->setVelocity({1, 0, 0});
    steps(10);
    EXPECT_EQ(rock->getComponent<BoxCollider>()->attachedRigidBody(), rb);
    EXPECT_NEAR(rock->transform().position().x, 0.2f, 1e-4f) << "carried along";
}

// ---------------------------------------------------------------- shapes

TEST_F(Physics, ShapesHaveTheSizesOfTheirPrimitives) {
    struct Case {
        const char* what;
        float top;  // where a ray from above meets the shape standing at the origin
    } cases[] = {{"sphere", 1.5f}, {"capsule", 3}, {"mesh box", 2}, {"mesh cylinder", 4}, {"mesh sphere", 1}};
    Object* s = make("sphere", {0, 0, 0});
    s->addComponent<SphereCollider>()->setRadius(0.5f);
    s->transform().setLocalScale({1, 3, 1});  // a sphere takes the largest axis
    Object* c = make("capsule", {10, 0, 0});
    auto* cap = c->addComponent<CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(3);
    cap->setCenter({0, 1.5f, 0});
    Object* b = make("mesh box", {20, 0, 0});
    b->transform().setLocalScale({4, 4, 4});
    b->addComponent<MeshCollider>()->setMesh("box");
    Object* cyl = make("mesh cylinder", {30, 0, 0});
    cyl->transform().setLocalScale({1, 4, 1});
    // Takes its mesh from the renderer when it names none.
    if (const TypeInfo* renderer = Registry::find("MeshRenderer")) {
        Component* r = cyl->addComponent(*renderer);
        renderer->findField("mesh")->set(*r, "cylinder", nullptr);
        cyl->addComponent<MeshCollider>();
    } else {
        cyl->addComponent<MeshCollider>()->setMesh("cylinder");
    }
    Object* ms = make("mesh sphere", {40, 0, 0});
    ms->transform().setLocalScale({2, 2, 2});
    ms->addComponent<MeshCollider>()->setMesh("sphere");
    float x = 0;
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(physics->raycast({x, 10, 0}, {0, -1, 0}, 100, kAllLayers, &hit)) << k.what;
        EXPECT_EQ(hit.object->name, k.what);
        EXPECT_NEAR(hit.point.y, k.top, 2e-3f) << k.what;
        x += 10;
    }
    // The cylinder is 1 across: a ray 0.45 off its axis hits, 0.55 off misses.
    EXPECT_TRUE(physics->raycast({30.45f, 10, 0}, {0, -1, 0}, 100, kAllLayers, nullptr));
    EXPECT_FALSE(physics->raycast({30.55f, 10, 0}, {0, -1, 0}, 100, kAllLayers, nullptr));
}

TEST_F(Physics, AGroundTileMeshHoldsABody) {
    Object* tile = make("Tile", {0, 0, 0});
    tile->addComponent<MeshCollider>()->setMesh("plane");
    PhysicsProbe* tp = probe(tile);
    RigidBody* c = crate("Crate", 1);
    steps(100);
    EXPECT_NEAR(y(&c->object()), 0.5f, 0.03f);
    EXPECT_EQ(tp->contacts, Names{"Crate"});
}

// ---------------------------------------------------------------- lifetime

TEST_F(Physics, DestroyedObjectsAndClosedScenesLeaveNothingBehind) {
    ground();
    Object* pole = box("Pole", {0, 1, 0});
    RigidBody* c = crate("Crate", 4);
    steps(2);
    EXPECT_EQ(physics->colliderCount(), 3);
    Component::destroy(pole);
    steps(1);
    EXPECT_EQ(physics->colliderCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 3.9f, 0}, {0, -1, 0}, 100, kAllLayers, &hit));
    EXPECT_EQ(hit.object->name, "Ground");
    (void)c;
    engine.openScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(physics->colliderCount(), 0);
    EXPECT_EQ(physics->bodyCount(), 0);
    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, -1, 0}, 100));
    steps(3);
}

TEST_F(Physics, JoiningAnOpenSceneTakesInItsColliders) {
    Engine other;
    auto s = std::make_unique<Scene>("Late");
    Object* floor = s->createObject("Ground");
    floor->addComponent<BoxCollider>()->setSize({10, 1, 10});
    other.openScene(std::move(s));
    other.addSystem(std::make_unique<PhysicsSystem>());
    EXPECT_TRUE(other.system<PhysicsSystem>()->raycast({0, 5, 0}, {0, -1, 0}, 10));
}

// ---------------------------------------------------------------- walking through and along things

TEST_F(Physics, PassThroughLayersMeetWithoutPushing) {
    ground();
    Object* post = box("Post", {0, 1, 3}, {1, 2, 1});
    post->setLayer(10);
    PhysicsProbe* postEvents = probe(post);
    RigidBody* walker = crate("Walker", 0.01f);
    walker->object().setLayer(9);
    walker->constraints = RigidBody::FreezeRotation;
    // Pushing pairs first: the post stops the walker; then the same walk with the layers passing.
    for (bool push : {true, false}) {
        physics->setLayersPush(9, 10, push);
        walker->object().transform().setPosition({0, 0.5f, 0});
        postEvents->contacts.clear();
        for (int i = 0; i < 100; ++i) {
            walker->setVelocity({0, walker->velocity().y, 4});
            steps(1);
        }
        const float z = walker->object().transform().position().z;
        if (push) {
            EXPECT_LT(z, 2.1f) << "held by the post";
        } else {
            EXPECT_GT(z, 7.0f) << "walked through the post";
        }
        EXPECT_EQ(postEvents->contacts, Names{"Walker"}) << "the contact is reported either way";
        EXPECT_NEAR(post->transform().position().z, 3, 1e-4f);
    }
    EXPECT_GT(y(&walker->object()), 0.45f) << "still stands on the ground, which pushes";
}

// Ignored layers never meet: a body taking such a layer drops its pairs at once, even one it rests in.
TEST_F(Physics, IgnoredLayersNeverMeetEvenAPairAlreadyResting) {
    Object* floor = ground();
    floor->setLayer(8);
    PhysicsProbe* floorEvents = probe(floor);
    RigidBody* c = crate("Crate", 0.2f);
    physics->setLayersMeet(8, 12, false);
    steps(50);
    EXPECT_NEAR(y(&c->object()), 0.5f, 0.02f) << "rests on the floor: layer 0 meets it";
    EXPECT_EQ(floorEvents->contacts, Names{"Crate"});
    c->object().setLayer(12);
    steps(50);
    EXPECT_LT(y(&c->object()), -1.0f) << "fell through the floor it rested on";
    EXPECT_EQ(floorEvents->contacts, Names{"Crate"}) << "no contact on the ignored layer";
}

// An unsensed layer enters no trigger, static or on a body, and still pushes and is pushed.
TEST_F(Physics, UnsensedLayersEnterNoTriggerYetStillLand) {
    PhysicsProbe* floorEvents = probe(ground());
    for (bool sensed : {true, false}) {
        SCOPED_TRACE(sensed ? "sensed" : "unsensed");
        physics->setLayerSensed(12, sensed);
        floorEvents->contacts.clear();
        const float x = sensed ? -10.0f : 10.0f;
        Object* volume = box("Volume", {x, 3, 0}, {4, 1, 4});
        volume->getComponent<BoxCollider>()->setTrigger(true);
        PhysicsProbe* volumeEvents = probe(volume);
        Object* carried = box("Carried", {x, 9, 0}, {4, 0.2f, 4});  // a trigger moving with a body
        carried->getComponent<BoxCollider>()->setTrigger(true);
        RigidBody* carrier = carried->addComponent<RigidBody>();
        carrier->isKinematic = true;
        PhysicsProbe* carriedEvents = probe(carried);
        RigidBody* c = crate("Crate", 5, {x, 0, 0});
        c->object().setLayer(12);
        steps(150);
        carrier->movePosition({x, 0.5f, 0});  // sweeps down onto the crate
        steps(5);
        const Names expected = sensed ? Names{"Crate"} : Names{};
        EXPECT_EQ(volumeEvents->triggers, expected);
        EXPECT_EQ(carriedEvents->triggers, expected);
        EXPECT_NEAR(y(&c->object()), 0.5f, 0.02f) << "landed on the floor";
        EXPECT_EQ(floorEvents->contacts, Names{"Crate"});
    }
}

TEST_F(Physics, AFrictionlessBodySlidesAlongAWallItWalksInto) {
    ground();
    box("Wall", {0, 2, 3}, {40, 4, 1});  // a wall across the way, its face at z = 2.5
    struct Case {
        float friction;
        bool slides;
    } cases[] = {{0.5f, false}, {0.0f, true}};
    for (const Case& c : cases) {
        RigidBody* walker = crate("Walker", 0.01f);
        walker->constraints = RigidBody::FreezeRotation;
        walker->friction = c.friction;
        for (int i = 0; i < 100; ++i) {
            // Into the wall at 60 degrees from along it.
            walker->setVelocity({2, walker->velocity().y, 3.46f});
            steps(1);
        }
        Vec3 p = walker->object().transform().position();
        EXPECT_LT(p.z, 2.05f) << "friction " << c.friction;
        // 2 s at 2 along the wall is x = 4 when nothing rubs.
        if (c.slides) {
            EXPECT_GT(p.x, 3.9f) << "slid along the wall at full speed";
        } else {
            EXPECT_LT(p.x, 3.2f) << "rubbed along the wall";
        }
        walker->object().setActive(false);
    }
}

// A walker (an upright capsule, its head a sphere ahead and above) driven forward as a creature walks,
// keeping its vertical velocity: a contact above a collider's step height pushes it sideways, never up.
TEST_F(Physics, AContactAboveTheStepHeightNeverLiftsTheBody) {
    constexpr float kOpen = std::numeric_limits<float>::infinity();
    enum Edge { Kerb, RoofEdge, SunkRoof };
    struct Case {
        const char* what;
        Edge edge;
        float feet, head;
        bool climbs;
    } cases[] = {
        {"head on a roof edge, lifting", RoofEdge, kOpen, kOpen, true},
        {"head on a roof edge, not lifting", RoofEdge, kOpen, 0, false},
        {"head sunk into a roof from above, lifting", SunkRoof, kOpen, kOpen, true},
        {"head sunk into a roof from above, not lifting", SunkRoof, kOpen, 0, false},
        {"feet at a kerb lower than their step", Kerb, 0.2f, 0, true},
        {"feet at a kerb higher than their step", Kerb, 0.1f, 0, false},
    };
    ground();
    for (const Case& c : cases) {
        // The body's top is at 2, the head spans 1.9 to 2.7 up and 0.2 to 1 ahead. A kerb 0.15 high
        // with its face at z = 2; a slab between 2.02 and 2.15 up, its edge at z = 2 meeting the head
        // below its middle; or a slab 2.05 to 2.2 up under the head, which starts sunk 0.3 into it.
        Object* edge = c.edge == Kerb       ? box("Kerb", {0, 0.075f, 4}, {40, 0.15f, 4})
                       : c.edge == RoofEdge ? box("Roof", {0, 2.085f, 4}, {40, 0.13f, 4})
                                            : box("Roof", {0, 2.125f, 2.6f}, {40, 0.15f, 4.8f});
        Object* walker = make("Walker", {0, 0, 0});
        auto* feet = walker->addComponent<CapsuleCollider>();
        feet->setCenter({0, 1, 0});
        feet->stepHeight = c.feet;
        auto* sphere = make("Head", {0, 2.3f, 0.6f}, walker)->addComponent<SphereCollider>();
        sphere->setRadius(0.4f);
        sphere->stepHeight = c.head;
        auto* body = walker->addComponent<RigidBody>();
        body->constraints = RigidBody::FreezeRotation;
        body->friction = 0;
        float highest = 0;
        for (int i = 0; i < 100; ++i) {
            body->setVelocity({0, body->velocity().y, 3});
            steps(1);
            highest = std::max(highest, y(walker));
        }
        const Vec3 p = walker->transform().position();
        if (c.climbs) {
            EXPECT_GT(highest, 0.12f) << c.what;
        } else {
            EXPECT_LT(highest, 0.02f) << c.what;
            // Held: its head or its feet still meet the edge.
            const float held[] = {1.7f, 1.1f, 0.5f};
            EXPECT_LT(p.z, held[c.edge]) << c.what;
        }
        walker->setActive(false);
        edge->setActive(false);
    }
}

// ---------------------------------------------------------------- camera queries

TEST_F(Physics, SphereCastStopsBeforeWhatTheSphereWouldTouch) {
    Object* wall = box("Wall", {0, 0, 10}, {10, 10, 2});  // face at z = 9
    wall->setLayer(11);
    Object* glass = box("Glass", {0, 0, 5}, {10, 10, 0.2f});
    glass->setLayer(12);
    RaycastHit hit;
    ASSERT_TRUE(physics->sphereCast({0, 0, 0}, 1, {0, 0, 1}, 50, layerBit(11), &hit));
    EXPECT_EQ(hit.object, wall);
    EXPECT_NEAR(hit.distance, 8, 0.05f) << "the sphere's centre stops a radius before the face";
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    ASSERT_TRUE(physics->sphereCast({0, 0, 0}, 1, {0, 0, 1}, 50, layerBit(11) | layerBit(12), &hit));
    EXPECT_EQ(hit.object, glass);
    EXPECT_FALSE(physics->sphereCast({0, 0, 0}, 1, {0, 0, 1}, 7.5f, layerBit(11), nullptr)) << "too short";
    EXPECT_FALSE(physics->sphereCast({6, 0, 0}, 0.5f, {0, 0, 1}, 50, layerBit(11), nullptr))
        << "passes beside";
    EXPECT_TRUE(physics->sphereCast({6, 0, 0}, 1.5f, {0, 0, 1}, 50, layerBit(11), nullptr))
        << "grazes the edge";
    wall->getComponent<BoxCollider>()->setTrigger(true);
    EXPECT_FALSE(physics->sphereCast({0, 0, 0}, 1, {0, 0, 1}, 50, layerBit(11), nullptr)) << "triggers never";
}

TEST_F(Physics, RaycastAllListsEverySolidColliderNearestFirst) {
    for (int i = 0; i < 3; ++i)
        box("Wall" + std::to_string(i), {0, 0, 10.0f - 3 * i}, {4, 4, 1})->setLayer(11);
    box("Other", {0, 0, 12}, {4, 4, 1})->setLayer(12);
    Object* volume = box("Volume", {0, 0, 2}, {4, 4, 1});
    volume->setLayer(11);
    volume->getComponent<BoxCollider>()->setTrigger(true);
    std::vector<RaycastHit> hits;
    physics->raycastAll({0, 0, 0}, {0, 0, 1}, 50, layerBit(11), hits);
    Names names;
    for (const RaycastHit& h : hits) names.push_back(h.object->name);
    EXPECT_EQ(names, (Names{"Wall2", "Wall1", "Wall0"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    physics->raycastAll({0, 0, 0}, {0, 0, 1}, 5, layerBit(11), hits);
    EXPECT_EQ(hits.size(), 1u) << "only what the ray reaches";
}

TEST_F(Physics, ConstraintsReadAndWriteAsNames) {
    RigidBody* c = crate("Crate", 0);
    const FieldInfo* f = c->type().findField("constraints");
    ASSERT_NE(f, nullptr);
    f->set(*c, Json::array({"FreezeRotation", "FreezePositionY"}), nullptr);
    EXPECT_EQ(c->constraints, uint32_t(RigidBody::FreezeRotation | RigidBody::FreezePositionY));
    EXPECT_EQ(f->get(*c), Json::array({"FreezePositionY", "FreezeRotation"}));
    f->set(*c, Json::array({"FreezeRotationX", "FreezeRotationZ"}), nullptr);
    EXPECT_EQ(f->get(*c), Json::array({"FreezeRotationX", "FreezeRotationZ"}));
    EXPECT_THROW(f->set(*c, Json::array({"FreezeEverything"}), nullptr), DataError);
}

}  // namespace
}  // namespace colossal::test
