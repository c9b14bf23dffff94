// Enemies: catching the creature strikes, slows the game, circles a camera round the enemy and fails
// the level 8 s of real time later; a man walking into one is killed, a woman is not; passers-by named
// in its lists are shown for 2 s.
#include <gtest/gtest.h>

#include <cmath>

#include "PropsStreetFixture.h"
#include "city/EnemyAI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/nav/PathFollower.h"
#include "platform/render/Camera.h"

namespace colossal::test {
namespace {

class EnemyCatch : public PropsStreet {
protected:
    Object* enemy() { return find("/Enemy"); }
    EnemyAI& ai() { return *enemy()->getComponent<EnemyAI>(); }
    std::string state() { return enemy()->getComponent<Animator>()->currentState(); }
    void enters(const std::string& path) { engine.deliverTrigger(*enemy(), *find(path)); }
    double realtime() { return engine.time().realtime; }
    // Frames until `done` holds (at most `limit` real seconds); the real time it took.
    template <class F>
    double realSecondsUntil(F done, double limit = 12) {
        const double t0 = realtime();
        while (!done() && realtime() - t0 < limit) engine.frame(1.0 / 60);
        return realtime() - t0;
    }
    bool failed() { return find("/HUD/Dialogs/FailedPanel")->activeSelf(); }
    // Adds the people's own component (looked up by name, as the enemy does).
    Component* walker(const std::string& path) {
        const TypeInfo* t = Registry::find("NavMeshMovement");
        EXPECT_NE(t, nullptr) << "the people's component is registered";
        return t ? find(path)->addComponent(*t) : nullptr;
    }
};

TEST_F(EnemyCatch, TheCatchStopsThePatrolAndSwitchesToTheOrbitCamera) {
    seconds(0.5);
    auto* follower = enemy()->getComponent<PathFollower>();
    ASSERT_FALSE(follower->stopped);
    const Vec3 walked = enemy()->transform().position();
    EXPECT_GT(walked.z, -60) << "it patrols";
    find("/Touch/TRex")->transform().setPosition(walked + Vec3{10, 0, 0});  // to its right
    enters("/Touch/TRex");
    EXPECT_EQ(ai().checkName, "TRex");
    EXPECT_FALSE(find("/Touch/TRex/Body")->activeSelf()) << "the creature's first child vanishes";
    EXPECT_TRUE(find("/Touch/TRex/Shadow")->activeSelf());
    EXPECT_EQ(state(), "Attack3");
    EXPECT_TRUE(follower->stopped);
    EXPECT_NEAR(distance(enemy()->transform().forward(), Vec3{1, 0, 0}), 0, 1e-3f) << "it faces the creature";
    EXPECT_FALSE(find("/HUD/UIcanvas/Controls")->activeSelf()) << "the HUD controls are cleared";
    EXPECT_FALSE(find("/HUD/UIcanvas/PauseButton")->activeSelf());
    EXPECT_TRUE(find("/Enemy/OrbitCamera")->activeSelf());
    EXPECT_FALSE(find("/Main Camera")->getComponent<Camera>()->enabled());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    seconds(1);
    EXPECT_NEAR(distance(enemy()->transform().position(), walked), 0, 1e-4f) << "stopped where it caught";
}

TEST_F(EnemyCatch, TheSequenceRunsEightSecondsOfRealTime) {
    enters("/Touch/TRex");
    const double t0 = realtime();
    // Half speed for 1.5 s of game time: 3 s of real time.
    const double slow = realSecondsUntil([&] { return engine.time().timeScale == 1; });
    EXPECT_NEAR(slow, 3.0, 0.05);
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(ai().rotateCamera);
    const double still = realSecondsUntil([&] { return ai().rotateCamera; });
    EXPECT_NEAR(still, 1.0, 0.05);
    EXPECT_FALSE(failed());
    const double circling = realSecondsUntil([&] { return failed(); });
    EXPECT_NEAR(circling, 4.0, 0.05);
    EXPECT_NEAR(realtime() - t0, 8.0, 0.05);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "the fail dialog stops the game";
}

TEST_F(EnemyCatch, TheOrbitCameraCirclesTheEnemySixtyDegreesASecond) {
    enters("/Touch/TRex");
    realSecondsUntil([&] { return ai().rotateCamera; });
    Transform& cam = find("/Enemy/OrbitCamera")->transform();
    const Vec3 pivot = enemy()->transform().position();
    auto bearing = [&] {
        Vec3 d = cam.position() - pivot;
        return std::atan2(d.x, d.z) * kRad2Deg;
    };
    const float radius = std::hypot(cam.position().x - pivot.x, cam.position().z - pivot.z);
    const float height = cam.position().y;
    const float b0 = bearing();
    const Vec3 f0 = cam.forward();
    seconds(0.5);
    float turned = bearing() - b0;
    if (turned < -180) turned += 360;
    if (turned > 180) turned -= 360;
    EXPECT_NEAR(std::fabs(turned), 30, 1.5f);
    EXPECT_NEAR(std::hypot(cam.position().x - pivot.x, cam.position().z - pivot.z), radius, 1e-3f);
    EXPECT_NEAR(cam.position().y, height, 1e-4f);
    // The camera turns with its position, so it keeps looking the same way at the enemy.
    const float headingTurned = std::atan2(cam.forward().x, cam.forward().z) - std::atan2(f0.x, f0.z);
    EXPECT_NEAR(std::fabs(std::remainder(headingTurned * kRad2Deg, 360.0f)), std::fabs(turned), 1e-2f);
}

TEST_F(EnemyCatch, EachFurtherCatchStartsItsOwnSequence) {
    enters("/Touch/TRex");
    seconds(1);
    enters("/Touch/TRex");
    int failures = 0;
    // Game_Dailogue::Failed stops time; count the dialog openings by closing it again each time.
    for (int i = 0; i < 60 * 12; ++i) {
        engine.frame(1.0 / 60);
        if (failed()) {
            ++failures;
            find("/HUD/Dialogs/FailedPanel")->setActive(false);
            engine.setTimeScale(1);
        }
    }
    EXPECT_EQ(failures, 2);
}

TEST_F(EnemyCatch, OnlyThePlayerTagIsCaught) {
    for (const char* probe : {"/Touch/Head", "/Touch/Tail", "/Touch/Robot", "/Touch/Cow", "/Touch/Woman"})
        enters(probe);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(enemy()->getComponent<PathFollower>()->stopped);
    EXPECT_FALSE(find("/Enemy/OrbitCamera")->activeSelf());
    seconds(9);
    EXPECT_FALSE(failed());
}

TEST_F(EnemyCatch, AManIsKilledAndAWomanIsNot) {
    walker("/Touch/Man");
    walker("/Touch/Woman");
    enters("/Touch/Woman");
    EXPECT_TRUE(find("/Touch/Woman")->activeSelf());
    EXPECT_EQ(state(), "Walk");
    enters("/Touch/Man");
    EXPECT_EQ(state(), "Attack3");
    EXPECT_FALSE(find("/Touch/Man")->activeSelf()) << "he vanishes";
    EXPECT_FALSE(enemy()->getComponent<PathFollower>()->stopped) << "the enemy keeps patrolling";
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(EnemyCatch, AManWithoutThePeoplesComponentOnlySeesTheStrike) {
    enters("/Touch/Man");
    EXPECT_EQ(state(), "Attack3");
    EXPECT_TRUE(find("/Touch/Man")->activeSelf());
}

TEST_F(EnemyCatch, NamedPassersByAreShownForTwoSeconds) {
    enters("/Touch/Cow");
    EXPECT_EQ(ai().checkName, "Cow");
    EXPECT_TRUE(find("/Signals/Cow")->activeSelf());
    EXPECT_FALSE(find("/Signals/Sheep")->activeSelf());
    find("/Signals/Man")->setActive(true);
    find("/Signals/LittleDino")->setActive(true);
    seconds(1.9);
    EXPECT_TRUE(find("/Signals/Cow")->activeSelf());
    seconds(0.2);
    // animalsDisable hides index i of animals, Pedestrians and Dinos for every i of animals; Dinos is
    // shorter than animals here and is walked only as far as it goes.
    EXPECT_FALSE(find("/Signals/Cow")->activeSelf());
    EXPECT_FALSE(find("/Signals/Man")->activeSelf());
    EXPECT_FALSE(find("/Signals/LittleDino")->activeSelf());
    EXPECT_EQ(Globalscript::animalsCount + Globalscript::pedestriansCount, 0) << "nothing is counted";
}

TEST_F(EnemyCatch, AnimalsDisableWalksShortListsOnlyAsFarAsTheyGo) {
    ai().Pedestrians.clear();
    ai().Dinos.clear();
    find("/Signals/Sheep")->setActive(true);
    ai().animalsDisable();
    EXPECT_FALSE(find("/Signals/Sheep")->activeSelf());
}

}  // namespace
}  // namespace colossal::test
