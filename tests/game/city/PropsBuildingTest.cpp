// Buildings: two head hits shake them for a second each, the third brings them down with an explosion
// and pays once, and they are gone 3 s later. The street fixture's Tower has a rotation tween and a
// mesh collider; the Shed has neither.
#include <gtest/gtest.h>

#include <climits>

#include "PropsStreetFixture.h"
#include "city/Building.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/RotationTween.h"

namespace colossal::test {
namespace {

// The helpers look the components up on every call, because the body is added by a hit and can be
// removed again. headHit delivers the contact directly, so its effects can be checked without
// running a frame.
class PropsBuilding : public PropsStreet {
protected:
    Object* tower() { return find("/Buildings/Tower"); }
    RotationTween* tween() { return tower()->getComponent<RotationTween>(); }
    RigidBody* body() { return tower()->getComponent<RigidBody>(); }
    void headHit() { touch("/Buildings/Tower", "/Touch/Head"); }
};

TEST_F(PropsBuilding, TheFirstTwoHeadHitsShakeItForASecondEach) {
    for (int hit = 1; hit <= 2; ++hit) {
        headHit();
        EXPECT_EQ(tower()->getComponent<Building>()->AttackingHit, hit);
        ASSERT_NE(body(), nullptr) << "a body on the first hit";
        EXPECT_TRUE(body()->isKinematic) << "it stays where it stands";
        EXPECT_TRUE(tween()->enabled());
        // Checked at 0.9 s and again at 1.1 s, on either side of the 1 s stop. The second pass
        // shows that a new hit starts the shaking afresh.
        seconds(0.9);
        EXPECT_TRUE(tween()->enabled());
        seconds(0.2);
        EXPECT_FALSE(tween()->enabled()) << "shaking stops 1 s after hit " << hit;
    }
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(tower()->activeSelf());
}

TEST_F(PropsBuilding, TheThirdHeadHitBringsItDownOnceAndItIsGoneThreeSecondsLater) {
    headHit();
    headHit();
    // Counted just before the third hit; the explosion copy is then the one new child of the root
    // and stands last, which is how it is picked out below.
    const size_t before = engine.scene()->root().children().size();
    headHit();
    EXPECT_TRUE(tween()->enabled()) << "it tilts as it falls";
    EXPECT_FALSE(body()->isKinematic) << "physics takes it";
    EXPECT_FALSE(tower()->getComponent<MeshCollider>()->enabled()) << "it sinks through the ground";
    ASSERT_EQ(engine.scene()->root().children().size(), before + 1);
    Ref<Object> blast(engine.scene()->root().children().back().get());
    EXPECT_NEAR(distance(blast->transform().position(), tower()->transform().position()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(Globalscript::Score, 3.5f);
    EXPECT_EQ(popups(), std::vector<std::string>{"+3.5"});
    EXPECT_EQ(played("house_crash"), 1);
    // Further head hits within the 3 s only shake it.
    Ref<Object> gone(tower());
    // The extra hit lands 1 s into the fall. The tower must still go between 2.9 s and 3.1 s after
    // the third hit, so that hit must not put the removal off.
    seconds(1);
    headHit();
    EXPECT_FLOAT_EQ(Globalscript::Score, 3.5f);
    EXPECT_EQ(played("house_crash"), 1);
    EXPECT_TRUE(tween()->enabled());
    seconds(1.9);
    EXPECT_TRUE(gone);
    seconds(0.2);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(blast) << "the explosion copy goes too";
}

// Adding one to INT_MAX would overflow a signed int, which is undefined, so the count has to stay
// there. As the collapse belongs to the third hit alone, such a hit only shakes.
TEST_F(PropsBuilding, TheHitCountStopsAtTheLargestNumber) {
    tower()->getComponent<Building>()->AttackingHit = INT_MAX;
    headHit();
    EXPECT_EQ(tower()->getComponent<Building>()->AttackingHit, INT_MAX);
    EXPECT_TRUE(tween()->enabled()) << "a hit on the wreck shakes it";
}

TEST_F(PropsBuilding, OnlyTheHeadCounts) {
    // The first head hit is what gives the tower its body, so a missing body shows that these
    // contacts did nothing at all.
    for (const char* probe : {"/Touch/TRex", "/Touch/Tail", "/Touch/Woman", "/Touch/Robot"})
        touch("/Buildings/Tower", probe);
    EXPECT_EQ(tower()->getComponent<Building>()->AttackingHit, 0);
    EXPECT_EQ(body(), nullptr);
    EXPECT_FALSE(tween()->enabled());
}

TEST_F(PropsBuilding, TheCollapseCapsThePointsAndWritesThemOnTheHud) {
    struct Row {
        int points, totalPoints;
        const char* shown;
    };
    // The scene is loaded anew for each row because a tower comes down only once. Points are set
    // after the first frame, so the scene's start cannot overwrite them: 7 of 5 is cut to 5, while
    // 2 of 9 stays, as the collapse adds no point of its own.
    for (const Row& r : {Row{0, 0, "0 / 0"}, Row{7, 5, "5 / 5"}, Row{2, 9, "2 / 9"}}) {
        ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/city_props/street.json"));
        engine.applyPendingSwitch();
        frames(1);
        Globalscript::points = r.points;
        Globalscript::totalPoints = r.totalPoints;
        for (int i = 0; i < 3; ++i) headHit();
        EXPECT_EQ(text("/HUD/UIcanvas/pointsBar/Points"), r.shown);
    }
}

TEST_F(PropsBuilding, WithoutTweenOrMeshColliderItStillFalls) {
    for (int i = 0; i < 2; ++i) touch("/Buildings/Shed", "/Touch/Head");
    // Ref reads as empty once the object is destroyed, so it can be tested after the fall, when a
    // lookup by path would record a failure.
    Ref<Object> shed(find("/Buildings/Shed"));
    touch("/Buildings/Shed", "/Touch/Head");
    EXPECT_FALSE(shed->getComponent<RigidBody>()->isKinematic);
    EXPECT_FLOAT_EQ(Globalscript::Score, 2) << "its own Score";
    seconds(3.1);
    EXPECT_FALSE(shed);
}

// The head hit comes first because it supplies the body that the ground contact then schedules for
// removal.
TEST_F(PropsBuilding, ALandingDropsItsBodyThreeSecondsLater) {
    headHit();
    touch("/Buildings/Tower", "/Touch/Pebble");  // tagged "Ground"
    seconds(2.9);
    EXPECT_NE(body(), nullptr);
    seconds(0.2);
    EXPECT_EQ(body(), nullptr);
    EXPECT_TRUE(tower()->activeSelf()) << "the building stays";
    // Without a body a ground contact asks for nothing.
    touch("/Buildings/Tower", "/Touch/Pebble");
    EXPECT_FALSE(tower()->getComponent<Building>()->isInvoking("removeRigidbody"));
}

}  // namespace
}  // namespace colossal::test
