// Radiation-signal targets: four head hits wobble them, the fifth destroys them, pays 100, counts them
// on the HUD and runs the level's target check; a bus short of its tween, body or collider is still
// destroyed with what it has.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "PropsStreetFixture.h"
#include "city/MissionTarget.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/RotationTween.h"

namespace colossal::test {
namespace {

// One row per target kind. The path finds the object again for each lookup, and the type doubles
// as the test name suffix, so it must be unique and made only of letters and digits.
struct TargetCase {
    const char* path;
    const char* type;
    // Points at the live global, so a test can read it, preset it, or compare the address to learn
    // which kind the row describes.
    int* counter;
    const char* countText;
};

const TargetCase kTargets[] = {
    {"/Targets/Bus", "missionSuccess", &Globalscript::busesCount,
     "/HUD/UIcanvas/levelingBar/FirstObjective/Buses/BusesCount"},
    {"/Targets/RadiationBuilding", "missionSuccess1", &Globalscript::buildingsCount,
     "/HUD/UIcanvas/levelingBar/SecondObjective/Buildings/BuildingsCount"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TargetCase. Failure messages then show the type instead of raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.type; }

class MissionTargets : public PropsStreet, public ::testing::WithParamInterface<TargetCase> {
protected:
    const TargetCase& c() { return GetParam(); }
    Object* target() { return find(c().path); }
    void headHit() { touch(c().path, "/Touch/Head"); }
    Game_Dailogue& hud() { return *Game_Dailogue::instance; }
};

// Each round lasts 1.1 s, so one wobble has ended before the next hit starts another. The checks
// at 0.9 s and 1.1 s bracket the one second from both sides.
TEST_P(MissionTargets, FourHeadHitsWobbleItForASecondEach) {
    auto* tween = target()->getComponent<RotationTween>();
    for (int hit = 1; hit <= 4; ++hit) {
        headHit();
        EXPECT_TRUE(tween->enabled()) << "hit " << hit;
        seconds(0.9);
        EXPECT_TRUE(tween->enabled()) << "hit " << hit;
        seconds(0.2);
        EXPECT_FALSE(tween->enabled()) << "hit " << hit;
    }
    EXPECT_EQ(target()->getComponent<MissionTarget>()->AttackingHit, 4);
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
    EXPECT_EQ(*c().counter, 0);
    // The body stays kinematic through all four wobbles; only the destroying hit lets it go.
    EXPECT_TRUE(target()->getComponent<RigidBody>()->isKinematic);
    EXPECT_TRUE(sounds.empty());
}

TEST_P(MissionTargets, TheFifthHeadHitDestroysCountsAndChecksTheLevel) {
    // One of this kind is the level's whole objective.
    Globalscript::totalTarget = c().counter == &Globalscript::busesCount ? 1 : 0;
    // The other kind's target is 0, so it is already met with nothing destroyed. For the bus row
    // the targets are 1 and 0, and one bus completes the level.
    Globalscript::totalTarget1 = c().counter == &Globalscript::buildingsCount ? 1 : 0;
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // when a raw pointer would dangle.
    Ref<Object> standing(target());
    for (int i = 0; i < 4; ++i) headHit();
    // Taken after the fourth hit, so the one extra root child can only come from the fifth. The
    // target itself is still in the scene at that point.
    const size_t before = engine.scene()->root().children().size();
    headHit();
    EXPECT_FLOAT_EQ(Globalscript::Score, 100);
    EXPECT_EQ(*c().counter, 1);
    EXPECT_EQ(text(c().countText), "1");
    EXPECT_TRUE(target()->getComponent<RotationTween>()->enabled());
    EXPECT_FALSE(target()->getComponent<RigidBody>()->isKinematic) << "it falls and tumbles";
    EXPECT_FALSE(target()->getComponent<MeshCollider>()->enabled());
    EXPECT_EQ(engine.scene()->root().children().size(), before + 1) << "the explosion";
    EXPECT_EQ(played("house_crash"), 1);
    EXPECT_TRUE(popups().empty()) << "targets show no pop-up";
    // The target check met the objective: the HUD controls go, the completion follows 3 s later.
    EXPECT_FALSE(find("/HUD/UIcanvas/Controls")->activeSelf());
    EXPECT_TRUE(hud().isInvoking("Complete"));
    // Hits on the falling wreck wobble it again but neither count nor pay.
    headHit();
    EXPECT_FLOAT_EQ(Globalscript::Score, 100);
    EXPECT_EQ(*c().counter, 1);
    // Together the two waits make 3.1 s, bracketing the 3 s removal. The extra hit on the wreck
    // must not put it off.
    seconds(2.9);
    EXPECT_TRUE(standing);
    seconds(0.2);
    EXPECT_FALSE(standing);
    EXPECT_TRUE(find("/HUD/Dialogs/CompletePanel")->activeSelf());
}

TEST_P(MissionTargets, CountersAtTheLargestNumberStayThere) {
    *c().counter = INT_MAX;
    // One more increment from here would be signed overflow, so the hit count has to hold at the
    // limit.
    target()->getComponent<MissionTarget>()->AttackingHit = INT_MAX;
    headHit();
    EXPECT_EQ(target()->getComponent<MissionTarget>()->AttackingHit, INT_MAX);
    // Brings the hit count back to one short of destruction, so the next hit reaches the kind's
    // counter, which is also at its limit.
    target()->getComponent<MissionTarget>()->AttackingHit = 4;
    headHit();  // the fifth
    EXPECT_EQ(*c().counter, INT_MAX);
    EXPECT_EQ(text(c().countText), std::to_string(INT_MAX));
}

TEST_P(MissionTargets, OnlyTheHeadCounts) {
    // Five touches from each probe would be enough to destroy the target if that probe counted.
    for (const char* probe : {"/Touch/TRex", "/Touch/Tail", "/Touch/Robot", "/Touch/Pebble", "/Touch/Cow"})
        for (int i = 0; i < 5; ++i) touch(c().path, probe);
    EXPECT_EQ(target()->getComponent<MissionTarget>()->AttackingHit, 0);
    EXPECT_FALSE(target()->getComponent<RotationTween>()->enabled());
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
}

TEST_P(MissionTargets, AnObjectiveNotYetMetLeavesTheLevelRunning) {
    Globalscript::totalTarget = 2;  // level 10: two buses and two buildings
    Globalscript::totalTarget1 = 2;
    // One target is destroyed, so its count is 1 against a target of 2 and the completion is not
    // scheduled.
    for (int i = 0; i < 5; ++i) headHit();
    EXPECT_EQ(*c().counter, 1);
    EXPECT_FALSE(hud().isInvoking("Complete"));
    EXPECT_TRUE(find("/HUD/UIcanvas/Controls")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissionTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& i) { return std::string(i.param.type); });

TEST_F(PropsStreet, AHeadThrownAtTheBusFiveTimesThroughThePhysicsDestroysIt) {
    // A loose "Head" ball: the physics step reports each touch-begin with the ball's object.
    Object* ball = engine.scene()->createObject("Skull");
    // The tag marks the ball as a head; its object name is deliberately different.
    ball->tag = "Head";
    ball->addComponent<SphereCollider>()->setRadius(0.3f);
    auto* body = ball->addComponent<RigidBody>();
    // Without gravity the ball keeps its height on the way to the bus.
    body->useGravity = false;
    Ref<Object> bus(find("/Targets/Bus"));
    for (int throwN = 1; throwN <= 5; ++throwN) {
        // Moving the ball back ends the previous contact, so each throw gives a new touch-begin.
        // The velocity is set again because the last impact may have changed it.
        ball->transform().setPosition({-46, 0.5f, 100});
        body->setVelocity({20, 0, 0});
        seconds(0.5);
        // Holds after the fifth throw too, since the wreck stays for 3 s and only half a second
        // has passed.
        ASSERT_TRUE(bus);
        EXPECT_EQ(bus->getComponent<MissionTarget>()->AttackingHit, throwN);
    }
    EXPECT_EQ(Globalscript::busesCount, 1);
    EXPECT_FLOAT_EQ(Globalscript::Score, 100);
    seconds(3);
    EXPECT_FALSE(bus);
}

TEST_F(PropsStreet, ABusWithoutTweenBodyOrColliderIsStillDestroyed) {
    Globalscript::totalTarget = 1;
    Ref<Object> bare(find("/Targets/BareBus"));
    // The four hits come without a pause, so the wobbles overlap on an object that has no tween to
    // switch.
    for (int i = 0; i < 4; ++i) touch("/Targets/BareBus", "/Touch/Head");
    frames(70);  // the wobbles end with nothing to stop
    touch("/Targets/BareBus", "/Touch/Head");
    EXPECT_FLOAT_EQ(Globalscript::Score, 100);
    EXPECT_EQ(Globalscript::busesCount, 1);
    EXPECT_EQ(text("/HUD/UIcanvas/levelingBar/FirstObjective/Buses/BusesCount"), "1");
    EXPECT_TRUE(Game_Dailogue::instance->isInvoking("Complete"));
    seconds(3.1);
    EXPECT_FALSE(bare);
}

TEST_F(PropsStreet, WithoutTheHudATargetStillCountsAndGoes) {
    Component::destroy(find("/HUD"));
    // Lets the destruction take effect, so the assertion below can confirm that the hits really
    // run without a HUD.
    frames(1);
    ASSERT_FALSE(Game_Dailogue::instance);
    Ref<Object> bus(find("/Targets/Bus"));
    for (int i = 0; i < 5; ++i) touch("/Targets/Bus", "/Touch/Head");
    EXPECT_EQ(Globalscript::busesCount, 1);
    EXPECT_FLOAT_EQ(Globalscript::Score, 100);
    seconds(3.1);
    EXPECT_FALSE(bus);
}

}  // namespace
}  // namespace colossal::test
