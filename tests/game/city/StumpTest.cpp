// Snapped trees and poles: the shipped prop falls as its rule says, and where it stood a stump of
// its trunk's width and colour stays (no collider, so nothing trips on it), after the fallen prop
// itself is gone. Things without a trunk leave none. A smashed car's wreck is in the car's paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/DestructionFx.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"

namespace colossal::test {
namespace {

// Knocks shipped prefabs over in a bare scene and checks what they leave behind. A test
// instantiates a prefab, notes its colour and size while it is whole, delivers the creature's
// contact by hand, then searches the root's children by name and position for the stump or wreck.
// The props stand 20 apart, so a search cannot pick up a neighbour's remains. The constructor
// opens the scene and runs one frame before the test body places anything.
class Stumps : public ::testing::Test {
protected:
    Stumps() {
        engine.addSystem(std::make_unique<PhysicsSystem>());
        auto scene = std::make_unique<Scene>("Stumps");
        Object* ground = scene->createObject("Ground");
        ground->tag = "Ground";
        // The box is 1 high, so its top lies at y = 0, the height at which the props are placed.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({200, 1, 200});
        ground->addComponent<BoxCollider>();
        creature = scene->createObject("Creature");
        creature->tag = "Player";
        auto* fx = scene->createObject("Effects")->addComponent<DestructionFx>();
        fx->Stump = Template{"prefabs/fx/stump.json"};
        // The engine takes over the scene, but its objects stay where they are in memory, so the
        // creature pointer remains valid.
        engine.openScene(std::move(scene));
        engine.frame(1.0 / 60);
    }
    // Looks at direct children of the root and returns null when none matches, which is the
    // expected answer for props without a trunk.
    Object* stumpNear(Vec3 at) {
        for (const auto& c : engine.scene()->root().children())
            if (c->name == "Stump" && (c->transform().position() - at).length() < 0.01f) return c.get();
        return nullptr;
    }

    Engine engine{COLOSSAL_DATA_DIR};
    Object* creature = nullptr;
};

TEST_F(Stumps, ATreeOrPoleKnockedOverLeavesItsFootStanding) {
    const struct {
        const char* prefab;
        const char* trunk;  // the part the stump is made from; null: none is left
    } cases[] = {
        {"prefabs/city/props/tree_pine.json", "Trunk"},
        {"prefabs/city/props/street_light.json", "Pole"},
        {"prefabs/city/props/electricity_pole.json", "Pole"},
        {"prefabs/city/props/metal_fence.json", nullptr},
        {"prefabs/city/vehicles/car_sedan.json", nullptr},
    };
    float x = 0;
    Object* tree = nullptr;
    for (const auto& c : cases) {
        // x grows before it is used, so the props stand at 20, 40, 60 and so on.
        const Vec3 at{x += 20, 0, 5};
        Object* prop = engine.instantiate(Template{c.prefab}, at, Quat::euler({0, 30, 0}));
        ASSERT_NE(prop, nullptr) << c.prefab;
        // Keeps the first prop, the pine at x = 20, for the check at the end.
        if (!tree) tree = prop;
        Color bark{};
        Vec3 width;
        // Read before the contact, while the trunk still stands as the prefab made it.
        if (c.trunk) {
            const Object* trunk = prop->findChild(c.trunk);
            ASSERT_NE(trunk, nullptr) << c.prefab;
            bark = trunk->getComponent<MeshRenderer>()->color;
            width = trunk->transform().lossyScale();
        }
        engine.deliverContact(*prop, *creature);
        Object* stump = stumpNear(at);
        // Tests both directions: a missing stump fails for the pine and the poles, an unwanted one
        // for the fence and the car.
        EXPECT_EQ(stump != nullptr, c.trunk != nullptr) << c.prefab;
        if (!stump) continue;
        EXPECT_NEAR(stump->transform().lossyScale().x, width.x, 1e-4f) << c.prefab;
        const Object* stub = stump->findChild("Stub");
        ASSERT_NE(stub, nullptr);
        EXPECT_EQ(stub->getComponent<MeshRenderer>()->color, bark) << c.prefab;
        std::vector<Collider*> colliders;
        stump->getComponentsInChildren(colliders);
        EXPECT_TRUE(colliders.empty()) << c.prefab;
    }
    // Long after the fallen props have been tidied away, the stumps still stand.
    for (int i = 0; i < 8 * 60; ++i) engine.frame(1.0 / 60);
    // 480 frames at 60 a second make eight seconds, well past the tidy-up.
    EXPECT_FALSE(tree->activeInHierarchy()) << "the fallen tree is tidied away";
    EXPECT_NE(stumpNear({20, 0, 5}), nullptr);
}

using Wrecks = Stumps;

TEST_F(Wrecks, ASmashedCarsWreckIsInItsOwnPaintScorched) {
    const struct {
        const char* prefab;
        bool repaint;  // as the city does: its own colour on the body; else the prefab's
        Color paint;
    } cases[] = {
        {"prefabs/city/vehicles/car_sedan.json", true, {1, 1, 1, 1}},
        {"prefabs/city/vehicles/car_van.json", true, {0.12f, 0.53f, 0.9f, 1}},
        {"prefabs/city/vehicles/car_taxi.json", false, {}},
    };
    float x = 0;
    for (const auto& c : cases) {
        Object* car = engine.instantiate(Template{c.prefab}, {x += 20, 0, -20}, Quat{});
        ASSERT_NE(car, nullptr) << c.prefab;
        // The car's own body part, repainted before the contact because the wreck takes its colour
        // from it.
        auto* body = car->findChild("Body")->getComponent<MeshRenderer>();
        if (c.repaint) body->color = c.paint;
        // Read back from the body, so the taxi, which is not repainted, is compared with its
        // prefab's colour.
        const Color paint = body->color;
        engine.deliverContact(*car, *creature);
        Object* wreck = nullptr;
        for (const auto& o : engine.scene()->root().children())
            if (o->name == "Wreck" &&
                (o->transform().position() - car->transform().position()).length() < 0.01f)
                wreck = o.get();
        ASSERT_NE(wreck, nullptr) << c.prefab;
        // Scorching multiplies red, green and blue by 0.62: white becomes 0.62, and the van's blue
        // of 0.9 becomes 0.558.
        const Color want{paint.r * 0.62f, paint.g * 0.62f, paint.b * 0.62f, paint.a};
        // Checks panels besides the body, since a wreck painted on one part alone would look
        // patched together.
        for (const char* part : {"Body", "Bonnet", "DoorL"}) {
            const Color got = wreck->findChild(part)->getComponent<MeshRenderer>()->color;
            EXPECT_NEAR(got.r, want.r, 1e-4f) << c.prefab << " " << part;
            EXPECT_NEAR(got.g, want.g, 1e-4f) << c.prefab << " " << part;
            EXPECT_NEAR(got.b, want.b, 1e-4f) << c.prefab << " " << part;
        }
        const Color glass = wreck->findChild("Windscreen")->getComponent<MeshRenderer>()->color;
        // A scorched paint channel cannot exceed 0.62 for colours up to 1, so a blue above 0.8
        // shows that the paint did not reach the windscreen.
        EXPECT_GT(glass.b, 0.8f) << "glass stays glass";
    }
}

}  // namespace
}  // namespace colossal::test
