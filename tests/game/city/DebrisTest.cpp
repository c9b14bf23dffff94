// Debris and damage: the pool never holds more pieces than its cap, its pieces fall through the
// creature and rest on the ground (held still there until something breaks beside them), then sink
// away and are used again; damage darkens a building toward soot without compounding, and the pieces
// keep the colours it had.
#include <gtest/gtest.h>

#include <memory>

#include "city/DamageTint.h"
#include "city/DebrisPool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace colossal::test {
namespace {

class Debris : public ::testing::Test {
protected:
    Debris() {
        engine.addSystem(std::make_unique<PhysicsSystem>());
        auto scene = std::make_unique<Scene>("Debris");
        Object* ground = scene->createObject("Ground");
        ground->tag = "Ground";
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({200, 1, 200});
        ground->addComponent<BoxCollider>();
        pool = scene->createObject("Effects")->addComponent<DebrisPool>();
        pool->Piece = Template{"prefabs/fx/debris_piece.json"};
        pool->capacity = 10;
        engine.openScene(std::move(scene));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void burst(int count) { pool->burst({0, 6, 0}, {3, 3, 3}, Quat{}, {{0.8f, 0.2f, 0.2f, 1}}, count, 1, 4); }

    Engine engine{COLOSSAL_DATA_DIR};
    DebrisPool* pool = nullptr;
};

TEST_F(Debris, ThePoolNeverGrowsPastItsCapAndPiecesRestOnTheGround) {
    burst(25);
    EXPECT_EQ(pool->made(), 10);
    EXPECT_EQ(pool->live(), 10);
    EXPECT_LE(PhysicsSystem::current()->bodyCount(), 10);
    frames(4 * 60);
    for (const auto& child : engine.scene()->root().children()) {
        const Object* o = child.get();
        if (o->name != "DebrisPiece") continue;
        EXPECT_GT(o->transform().position().y, -0.1f) << "fell through the ground";
        EXPECT_LT(o->transform().position().y, 2.5f) << "still in the air";
        EXPECT_EQ(o->getComponent<MeshRenderer>()->color, (Color{0.8f, 0.2f, 0.2f, 1}));
    }
}

TEST_F(Debris, PiecesSinkAwayAfterRestingAndAreUsedAgain) {
    burst(6);
    frames(static_cast<int>((pool->restSeconds + pool->sinkSeconds) * 60) + 5);
    EXPECT_EQ(pool->live(), 0);
    EXPECT_EQ(PhysicsSystem::current()->bodyCount(), 0) << "sunk pieces left the world";
    burst(6);
    EXPECT_EQ(pool->made(), 6) << "the sunk pieces came back";
    EXPECT_EQ(pool->live(), 6);
    // Beyond the cap, the pieces that lay longest are taken.
    frames(60);
    burst(8);
    EXPECT_EQ(pool->made(), 10);
    EXPECT_EQ(pool->live(), 10);
}

// A heap at rest is held still on the rest layer (out of the step's work, and walked through by what
// passes that layer); a new burst beside it throws it again with its own layer back.
TEST_F(Debris, RestingPiecesAreHeldStillUntilSomethingBreaksBesideThem) {
    pool->restLayer = 10;
    burst(6);
    std::vector<Object*> pieces;
    for (const auto& child : engine.scene()->root().children())
        if (child->name == "DebrisPiece") pieces.push_back(child.get());
    ASSERT_EQ(pieces.size(), 6u);
    const int flying = engine.library().layerByName("Debris");
    ASSERT_GE(flying, 0);
    frames(2);
    for (Object* o : pieces) EXPECT_EQ(o->layer(), flying) << "rests while it flies";
    frames(4 * 60);
    std::vector<Vec3> at;
    for (Object* o : pieces) {
        EXPECT_EQ(o->layer(), 10);
        EXPECT_TRUE(o->getComponent<RigidBody>()->isKinematic);
        EXPECT_LT(o->transform().position().y, 2.5f) << "held still in the air";
        at.push_back(o->transform().position());
    }
    frames(60);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->transform().position(), at[i]);

    pool->burst({0, 2, 0}, {10, 2, 10}, Quat{}, {{0.8f, 0.2f, 0.2f, 1}}, 1, 1, 4);
    for (Object* o : pieces) {
        EXPECT_EQ(o->layer(), flying);
        EXPECT_FALSE(o->getComponent<RigidBody>()->isKinematic);
    }
}

// Flying rubble falls through the creature: it neither rests on it nor pushes it (a piece underfoot
// once lifted a walking creature by more than a step).
TEST_F(Debris, FlyingPiecesPassThroughTheCreature) {
    Object* creature = engine.scene()->createObject("Creature");
    creature->setLayer(engine.library().layerByName("Creature"));
    creature->transform().setPosition({0, 1, 0});
    creature->addComponent<BoxCollider>()->setSize({8, 2, 8});
    creature->addComponent<RigidBody>()->mass = 50;
    frames(30);
    const Vec3 stood = creature->transform().position();
    burst(6);
    frames(120);
    for (const auto& child : engine.scene()->root().children())
        if (child->name == "DebrisPiece") {
            EXPECT_LT(child->transform().position().y, 1.0f) << "on the ground";
        }
    EXPECT_NEAR(distance(creature->transform().position(), stood), 0, 1e-3f);
}

TEST_F(Debris, DamageDarkensTowardSootWithoutCompoundingAndKeepsTheOwnColours) {
    Object* building = engine.scene()->createObject("Building");
    Object* wall = engine.scene()->createObject("Wall", building);
    auto* mesh = wall->addComponent<MeshRenderer>();
    const Color own{0.9f, 0.8f, 0.7f, 1};
    mesh->color = own;
    DamageTint* tint = DamageTint::add(*building, 0.2f);
    const Color once = mesh->color;
    EXPECT_LT(once.r, own.r);
    DamageTint::add(*building, 0.2f);
    // Two hits are twice one hit's way to soot, from the own colour (not 0.2 of what the first left).
    EXPECT_NEAR(mesh->color.r, own.r + (tint->soot.r - own.r) * 0.4f, 1e-4f);
    for (int i = 0; i < 10; ++i) DamageTint::add(*building, 0.5f);
    EXPECT_FLOAT_EQ(tint->amount(), tint->maxAmount);
    EXPECT_NEAR(mesh->color.r, own.r + (tint->soot.r - own.r) * tint->maxAmount, 1e-4f);
    ASSERT_EQ(tint->baseColours().size(), 1u);
    EXPECT_EQ(tint->baseColours()[0].second, own);
    std::vector<DamageTint*> tints;
    building->getComponentsInChildren(tints);
    EXPECT_EQ(tints.size(), 1u);
}

}  // namespace
}  // namespace colossal::test
