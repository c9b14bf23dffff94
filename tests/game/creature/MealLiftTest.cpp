// The meal's stand-in: made of the victim's meshes round their middle, it swells early and stays big,
// leaves the line under the mouth (where the creature's body and head hide it from the follow camera
// behind) at once, and ends in one chomp where it was going; the victim itself is not touched.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "creature/MealLift.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace colossal::test {
namespace {

class Lift : public ::testing::Test {
protected:
    Lift() {
        auto scene = std::make_unique<Scene>("Lift");
        Object* creature = scene->createObject("Creature");
        mouth = &scene->createObject("Mouth", creature)->transform();
        mouth->setPosition({0, 20, 10});  // the creature faces +Z
        victim = scene->createObject("Man");
        victim->transform().setPosition({0, 0, 12});
        for (float y : {0.5f, 1.5f}) {
            Object* part = scene->createObject("Part", victim);
            part->transform().setLocalPosition({0, y, 0});
            part->addComponent<MeshRenderer>()->setMesh("box");
        }
        engine.openScene(std::move(scene));
        engine.frame(1.0 / 60);
    }
    int chomps() {
        int n = 0;
        for (const auto& c : engine.scene()->root().children()) n += c->name == "Chomp";
        return n;
    }

    Engine engine{COLOSSAL_DATA_DIR};
    Transform* mouth = nullptr;
    Object* victim = nullptr;
};

TEST_F(Lift, TheStandInSwellsClearOfTheBodyAndEndsInOneChompWhereItWent) {
    MealLift* lift = MealLift::lift(*victim, *mouth);
    ASSERT_NE(lift, nullptr);
    const float reach = 20, grow = lift->grow;  // the lift is gone once it has chomped
    lift->reach = reach;
    lift->ChompEffect = Template{"prefabs/fx/chomp.json"};
    Object* meal = &lift->object();
    EXPECT_EQ(meal->transform().position(), (Vec3{0, 1, 12})) << "it turns about the middle of the meshes";
    ASSERT_EQ(meal->transform().childCount(), 2);

    const Vec3 bite = lift->bite();
    float sideways = 0;
    const int frames = static_cast<int>(lift->seconds * 60);
    for (int f = 1; f < frames; ++f) {
        engine.frame(1.0 / 60);
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        const Transform& m = meal->transform();
        if (t >= 0.4f) {
            EXPECT_NEAR(m.localScale().x, grow, 1e-3f) << "full size for the rest of the lift";
        }
        if (t >= 0.2f && t <= 0.8f) sideways = std::max(sideways, std::abs(m.position().x));
    }
    EXPECT_GT(sideways, 0.2f * reach) << "it swings out beside the head";
    EXPECT_EQ(chomps(), 0);
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    ASSERT_EQ(chomps(), 1);
    for (const auto& c : engine.scene()->root().children()) {
        if (c->name != "Chomp") continue;
        EXPECT_LT((c->transform().position() - bite).length(), 1e-3f);
        EXPECT_NEAR(c->transform().localScale().x, reach / 5, 1e-4f);
    }
    EXPECT_EQ(engine.scene()->root().findChild("Meal"), nullptr);
    EXPECT_TRUE(victim->activeSelf()) << "the victim is the rules' business, not the stand-in's";
}

}  // namespace
}  // namespace colossal::test
