#include <gtest/gtest.h>

#include "platform/app/EngineWiring.h"
#include "platform/core/Engine.h"
#include "platform/physics/Ragdoll.h"

namespace colossal {
namespace {

constexpr double kFrame = 1.0 / 60;

void setField(Component& c, const char* name, const Json& v) {
    const FieldInfo* f = c.type().findField(name);
    ASSERT_NE(f, nullptr) << name;
    ASSERT_TRUE(f->set) << name;
    f->set(c, v, nullptr);
}

class Ragdolls : public ::testing::Test {
protected:
    void TearDown() override { engine.setTimeScale(1); }
    void run(double seconds) {
        for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n) engine.frame(kFrame);
    }
    // A person facing +X, with a leg below it.
    Object* person(Scene& s) {
        Object* p = s.createObject("Person");
        p->transform().setEulerAngles({0, 90, 0});
        s.createObject("Leg", p)->transform().setLocalPosition({0.3f, 0.4f, 0});
        return p;
    }
    // Angle in degrees between the object's up and the world's up.
    static float tilt(const Object& o) {
        return std::acos(std::clamp(dot(o.transform().up(), Vec3::up()), -1.0f, 1.0f)) * kRad2Deg;
    }
    Engine engine;
};

TEST_F(Ragdolls, WithoutCollidersItFallsForwardsOntoTheGroundAndTheAnimatorStops) {
    const TypeInfo* animatorType = Registry::find("Animator");
    ASSERT_NE(animatorType, nullptr);
    auto scene = std::make_unique<Scene>("T");
    Object* p = person(*scene);
    Component* animator = p->addComponent(*animatorType);
    Ragdoll* r = p->addComponent<Ragdoll>();
    engine.openScene(std::move(scene));
    engine.frame(kFrame);
    const Vec3 facing = p->transform().forward();

    setField(*r, "ragdolled", true);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(r->usesPhysics());
    run(0.25);
    EXPECT_NEAR(tilt(*p), 22.5f, 1.0f);  // accelerating: a quarter of the turn at half the time
    run(0.25);
    EXPECT_NEAR(tilt(*p), 90, 1e-3f);
    // Lying on its front: its head points where it was facing, its feet stay where they were.
    EXPECT_NEAR(dot(p->transform().up(), facing), 1, 1e-4f);
    EXPECT_EQ(p->transform().position(), Vec3{});
    run(1);
    EXPECT_NEAR(tilt(*p), 90, 1e-3f);
    EXPECT_EQ(Registry::of<Ragdoll>().findField("ragdolled")->get(*r), true);
}

TEST_F(Ragdolls, ClearingItStandsTheModelUpAndRestartsTheAnimator) {
    const TypeInfo* animatorType = Registry::find("Animator");
    ASSERT_NE(animatorType, nullptr);
    auto scene = std::make_unique<Scene>("T");
    Object* p = person(*scene);
    Component* animator = p->addComponent(*animatorType);
    Ragdoll* r = p->addComponent<Ragdoll>();
    engine.openScene(std::move(scene));
    engine.frame(kFrame);
    const Quat standing = p->transform().rotation();
    r->setRagdolled(true);
    run(0.3);
    r->setRagdolled(false);
    EXPECT_TRUE(animator->enabled());
    run(0.5);
    EXPECT_LT(angleBetween(p->transform().rotation(), standing), 0.01f);
}

TEST_F(Ragdolls, SetInTheSceneDataItFallsOnceTheSceneStartsAndTimeScaleZeroHoldsTheFall) {
    auto scene = std::make_unique<Scene>("T");
    Object* p = person(*scene);
    Ragdoll* r = p->addComponent<Ragdoll>();
    setField(*r, "ragdolled", true);  // before the scene is open, as a scene file does
    engine.openScene(std::move(scene));
    run(0.25);
    const float mid = tilt(*p);
    EXPECT_GT(mid, 10);
    EXPECT_LT(mid, 40);
    engine.setTimeScale(0);
    run(1);
    EXPECT_EQ(tilt(*p), mid);
    engine.setTimeScale(1);
    run(0.5);
    EXPECT_NEAR(tilt(*p), 90, 1e-3f);
}

TEST_F(Ragdolls, WithPhysicsTheModelAndItsLimbsGetBodiesAndTopple) {
    const TypeInfo* body = Registry::find("RigidBody");
    const TypeInfo* box = Registry::find("BoxCollider");
    if (!body || !box) GTEST_SKIP() << "no physics types in this build";
    installEngineSystems(engine);
    auto scene = std::make_unique<Scene>("T");
    Object* ground = scene->createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    setField(*ground->addComponent(*box), "size", Json::array({40, 1, 40}));
    Object* p = person(*scene);
    Component* torso = p->addComponent(*box);
    setField(*torso, "size", Json::array({0.4f, 1.8f, 0.3f}));
    setField(*torso, "center", Json::array({0, 0.9f, 0}));
    Object* leg = p->findChild("Leg");
    setField(*leg->addComponent(*box), "size", Json::array({0.15f, 0.15f, 0.15f}));
    Ragdoll* r = p->addComponent<Ragdoll>();
    r->limbs = {leg, nullptr};  // an empty entry is skipped
    engine.openScene(std::move(scene));
    engine.frame(kFrame);

    r->setRagdolled(true);
    EXPECT_TRUE(r->usesPhysics());
    Component* added = p->getComponent(*body);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type().findField("isKinematic")->get(*added), false);
    EXPECT_NE(leg->getComponent(*body), nullptr);
    run(3);
    EXPECT_GT(tilt(*p), 60);                        // down on the ground, not balancing on its feet
    EXPECT_GT(p->transform().position().y, -0.5f);  // and lying on it, not through it
}

}  // namespace
}  // namespace colossal
