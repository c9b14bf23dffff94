// The flame jet: it lands on the first thing before the mouth that is not the creature itself,
// scorches it, and its stream is cut short there (and grows back to its full reach once the way
// is clear), so that a wall close before the mouth is licked by the flame rather than hiding it.
#include <gtest/gtest.h>

#include <memory>

#include "city/DamageTint.h"
#include "creature/FireBreath.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal::test {
namespace {

class Breath : public ::testing::Test {
protected:
    Breath() {
        engine.addSystem(std::make_unique<PhysicsSystem>());
        auto scene = std::make_unique<Scene>("Breath");
        Object* creature = scene->createObject("Creature");
        creature->tag = "Player";
        creature->transform().setLocalScale({2, 2, 2});
        Object* fx = scene->createObject("FireEffect", creature);
        fx->transform().setLocalPosition({0, 0, 0.25f});
        jet = scene->createObject("Jet", fx)->addComponent<ParticleEmitter>();
        jet->speed = {10, 20};
        breath = fx->addComponent<FireBreath>();
        breath->reach = 6;  // 12 m at the creature's scale
        breath->jets = {Ref<ParticleEmitter>(jet)};
        wall = scene->createObject("Wall");
        wall->transform().setLocalScale({10, 10, 1});
        wall->addComponent<BoxCollider>();
        engine.openScene(std::move(scene));
    }
    void placeWall(float z) {
        wall->transform().setPosition({0, 0, z});
        engine.frame(1.0 / 60);
    }

    Engine engine{COLOSSAL_DATA_DIR};
    ParticleEmitter* jet = nullptr;
    FireBreath* breath = nullptr;
    Object* wall = nullptr;
};

TEST_F(Breath, TheStreamStopsAtWhatItReachesAndScorchesIt) {
    const struct {
        float wallZ;
        bool touches;
        float share;  // of the jet's own speed
    } cases[] = {
        {6.5f, true, 5.5f / 12},  // the wall's near face is 5.5 m from the mouth
        {40, false, 1},           // out of reach: the full stream
        {2.0f, true, 1.0f / 12},  // right before the mouth: never less than a tenth
        {6.5f, true, 5.5f / 12},  // back again after the way was clear
    };
    for (const auto& c : cases) {
        placeWall(c.wallZ);
        EXPECT_EQ(breath->touching().get() == wall, c.touches) << c.wallZ;
        EXPECT_NEAR(jet->speed.min, 10 * std::max(c.share, 0.1f), 0.05f) << c.wallZ;
        EXPECT_NEAR(jet->speed.max, 20 * std::max(c.share, 0.1f), 0.1f) << c.wallZ;
        const float far = c.touches ? c.wallZ - 0.5f - 0.3f : 12.5f;
        EXPECT_NEAR(breath->landing().z, far, 0.05f) << "the glow goes where the flame lands";
    }
    const DamageTint* tint = wall->getComponent<DamageTint>();
    ASSERT_NE(tint, nullptr) << "the wall it licked is scorched";
    EXPECT_GT(tint->amount(), 0);
}

}  // namespace
}  // namespace colossal::test
