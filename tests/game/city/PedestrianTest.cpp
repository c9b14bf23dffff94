// People and animals of the city: walking the route, fleeing and calming down (with the Walk that is
// never cancelled), the cries, death and the silent respawn at the first waypoint, the enemy's kill,
// and the ragdoll model.
#include <gtest/gtest.h>

#include "PedestrianFixture.h"
#include "platform/physics/Ragdoll.h"

namespace colossal::test {
namespace {

class Pedestrian : public PeopleStreet {
protected:
    void SetUp() override { open(Kind::Dino, 4); }

    // Puts the creature `d` metres east of the man (the woman is 4 m further from it).
    void creatureFromMan(float d) {
        creature().transform().setPosition(find("/People/Man")->transform().position() + Vec3{d, 0, 0});
    }
    bool running(const std::string& path) { return find(path)->getComponent<Animator>()->getBool("Run"); }
    float speed(const std::string& path) { return find(path)->getComponent<NavAgent>()->speed; }
};

TEST_F(Pedestrian, StartFindsTheCreatureTheRouteAndArmsTheDistanceCheck) {
    NavMeshMovement& man = walker("/People/Man");
    EXPECT_EQ(man.player.get(), &creature());
    ASSERT_EQ(man.targertArray.size(), 3u);
    EXPECT_EQ(man.targertArray[2].get(), &find("/Routes/Street/P2")->transform());
    EXPECT_EQ(man.agent.get(), find("/People/Man")->getComponent<NavAgent>());
    EXPECT_TRUE(NavMeshMovement::Finddistance);
    EXPECT_TRUE(man.increment);
    EXPECT_TRUE(man.IsLive);
}

TEST_F(Pedestrian, WalksItsRouteWaypointByWaypointAndStartsAgainAfterTheLast) {
    NavMeshMovement& man = walker("/People/Man");
    NavAgent& agent = *man.agent;
    // It stood 2 m from the first point, so it already heads for the second.
    EXPECT_EQ(man.pointCount, 1);
    EXPECT_NEAR((agent.destination() - Vec3{0, 0, 20}).length(), 0, 1e-4f);
    const float before = (find("/People/Man")->transform().position() - Vec3{0, 0, 20}).length();
    seconds(2);
    const float after = (find("/People/Man")->transform().position() - Vec3{0, 0, 20}).length();
    EXPECT_NEAR(before - after, 2 * 3, 1.0f);  // at its walking speed of 3

    agent.warp({0, 0, 14});  // 6 m from the second point: within the switch distance of 7
    frames(1);
    EXPECT_EQ(man.pointCount, 2);
    EXPECT_NEAR((agent.destination() - Vec3{20, 0, 20}).length(), 0, 1e-4f);
    agent.warp({19, 0, 20});
    frames(1);
    EXPECT_EQ(man.pointCount, 0);
    EXPECT_NEAR((agent.destination() - Vec3{0, 0, 0}).length(), 0, 1e-4f);
}

TEST_F(Pedestrian, FleesWhileTheCreatureIsNearAndWalksAgainThreeSecondsAfterItLeft) {
    NavMeshMovement& man = walker("/People/Man");
    creatureFromMan(10);
    frames(1);
    EXPECT_FALSE(man.increment);
    EXPECT_TRUE(NavMeshMovement::Range);
    EXPECT_TRUE(running("/People/Man"));
    EXPECT_FLOAT_EQ(speed("/People/Man"), 5);

    // Coming nearer while it already flees changes nothing.
    find("/People/Man")->getComponent<NavAgent>()->speed = 4.5f;
    creatureFromMan(5);
    frames(1);
    EXPECT_FLOAT_EQ(speed("/People/Man"), 4.5f);

    creatureFromMan(100);
    frames(1);
    EXPECT_TRUE(man.increment);
    EXPECT_FALSE(NavMeshMovement::Range);
    seconds(2.9);
    EXPECT_TRUE(running("/People/Man"));
    seconds(0.2);
    EXPECT_FALSE(running("/People/Man"));
    EXPECT_FLOAT_EQ(speed("/People/Man"), 3);
}

TEST_F(Pedestrian, AWalkAskedForBeforeTheCreatureCameBackStillCalmsItWhileTheCreatureIsNear) {
    NavMeshMovement& man = walker("/People/Man");
    creatureFromMan(10);
    frames(1);
    creatureFromMan(100);
    frames(1);  // leaves: Walk due in 3 s
    seconds(1);
    creatureFromMan(10);
    frames(1);  // back within the 3 s: it flees again
    EXPECT_TRUE(running("/People/Man"));
    EXPECT_FLOAT_EQ(speed("/People/Man"), 5);
    seconds(2.1);
    EXPECT_FALSE(running("/People/Man"));
    EXPECT_FLOAT_EQ(speed("/People/Man"), 3);
    EXPECT_FALSE(man.increment);  // still disarmed: it walks on at 3 beside the creature
    seconds(2);
    EXPECT_FALSE(running("/People/Man"));
}

TEST_F(Pedestrian, TheFrightStartsTheCriesWhichRepeatWhileTheCreatureIsSeen) {
    creatureFromMan(10);
    seconds(0.5);  // the fright's animation calls for the first cry
    EXPECT_EQ(count("/Audio help"), 1);
    EXPECT_EQ(count("/Audio female_cry"), 1);
    seconds(3);  // the man's next cry 3 s on, the woman's 4 s on
    EXPECT_EQ(count("/Audio help"), 2);
    EXPECT_EQ(count("/Audio female_cry"), 1);
    seconds(1);
    EXPECT_EQ(count("/Audio female_cry"), 2);

    creatureFromMan(100);  // seen leaving: the chains stop at their next turn
    seconds(8);
    EXPECT_EQ(count("/Audio help"), 2);
    EXPECT_EQ(count("/Audio female_cry"), 2);
}

TEST_F(Pedestrian, AFreshFrightRestartsTheCryClockInsteadOfAddingASecondChain) {
    NavMeshMovement& man = walker("/People/Man");
    NavMeshMovement::Range = true;
    man.Civillian_voice();
    seconds(1);
    man.Civillian_voice();
    EXPECT_EQ(count("/Audio help"), 2);
    seconds(2.5);  // the first chain's 3 s have passed: no cry of its own
    EXPECT_EQ(count("/Audio help"), 2);
    seconds(0.6);
    EXPECT_EQ(count("/Audio help"), 3);
}

TEST_F(Pedestrian, EatenItVanishesNextFrameAndComesBackSilentAtItsFirstWaypointTenSecondsLater) {
    NavMeshMovement& man = walker("/People/Man");
    man.PauseMovement();  // so that the pose it comes back in is not walked away from at once
    man.startragdoll(&creature().transform(), 100);
    EXPECT_TRUE(shown("/People/Man"));  // the call lands next frame
    frames(1);
    EXPECT_FALSE(shown("/People/Man"));
    EXPECT_FALSE(man.IsLive);

    seconds(9.9);
    EXPECT_FALSE(shown("/People/Man"));
    seconds(0.2);
    ASSERT_TRUE(shown("/People/Man"));
    Transform& t = find("/People/Man")->transform();
    EXPECT_NEAR((t.position() - Vec3{0, 0, 0}).length(), 0, 0.2f);
    EXPECT_NEAR(t.eulerAngles().y, 90, 1);
    EXPECT_FALSE(man.IsLive);

    NavMeshMovement::Range = true;
    man.Civillian_voice();
    seconds(4);
    EXPECT_EQ(count("/Audio help"), 0);
}

TEST_F(Pedestrian, TheCreaturesMealMakesThePersonVanish) {
    eat("/People/Woman");
    frames(1);
    EXPECT_FALSE(shown("/People/Woman"));
    EXPECT_FALSE(walker("/People/Woman").IsLive);
}

TEST_F(Pedestrian, AnEnemyKillsAManButNotAWoman) {
    engine.deliverTrigger(*find("/Enemy"), *find("/People/Man"));
    EXPECT_FALSE(shown("/People/Man"));
    EXPECT_FALSE(walker("/People/Man").IsLive);
    engine.deliverTrigger(*find("/Enemy"), *find("/People/Woman"));
    frames(1);
    EXPECT_TRUE(shown("/People/Woman"));
    EXPECT_TRUE(walker("/People/Woman").IsLive);
    seconds(10.1);
    EXPECT_TRUE(shown("/People/Man"));
}

TEST_F(Pedestrian, PausingStopsTheAgentAndResumingWalksOn) {
    NavMeshMovement& man = walker("/People/Man");
    man.PauseMovement();
    const Vec3 at = find("/People/Man")->transform().position();
    seconds(1);
    EXPECT_TRUE(man.agent->isStopped);
    EXPECT_NEAR((find("/People/Man")->transform().position() - at).length(), 0, 1e-4f);
    man.ResumeMovement();
    seconds(1);
    EXPECT_GT((find("/People/Man")->transform().position() - at).length(), 1);
}

TEST_F(Pedestrian, AWalkerThatStartedBeforeTheCreatureWasPublishedFindsItLater) {
    NavMeshMovement& man = walker("/People/Man");
    man.player = nullptr;
    frames(1);
    EXPECT_EQ(man.player.get(), &creature());
}

TEST_F(Pedestrian, TheRagdollModelGoesLimpOnlyWhenAsked) {
    Object* model = find("/People/Man/Model");
    Component* sd = model->getComponent(*Registry::find("StairDismount"));
    ASSERT_NE(sd, nullptr);
    EXPECT_TRUE(Engine::callOperation(*sd, "gettingDestroy", nullptr));
    EXPECT_FALSE(model->getComponent<Ragdoll>()->ragdolled());
    const Json args = Json::array({"/Creature", 50});
    EXPECT_TRUE(Engine::callOperation(*sd, "do_Ragdoll", &args));
    EXPECT_TRUE(model->getComponent<Ragdoll>()->ragdolled());
}

}  // namespace
}  // namespace colossal::test
