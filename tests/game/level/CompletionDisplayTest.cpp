// What the completion shows while the game stands still: the star display on real time and the
// camera that circles the creature.
#include "LevelFixture.h"
#include "level/starFxController.h"
#include "platform/render/Camera.h"

namespace colossal::test {
namespace {

class CompletionDisplay : public LevelScene {
protected:
    void completeWith(float points) {
        Globalscript::Score = points;
        frames(1);
        hud().dialogue.Complete();
    }
    int starsShown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += shown("/Dialogs/CompletePanel/Stars/S" + std::to_string(i));
        return n;
    }
};

TEST_F(CompletionDisplay, StarsFollowThePointsOrTheConfiguredNumber) {
    const struct {
        float points;
        int stars;  // the fixture configures 1
    } cases[] = {{0, 1},   {50, 1},  {51, 2},  {100, 2}, {149.9f, 2},
                 {150, 1}, {180, 1}, {200, 1}, {201, 3}, {1000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        open(Kind::Dino, 2);
        completeWith(c.points);
        seconds(3);
        EXPECT_EQ(starsShown(), c.stars);
        EXPECT_TRUE(find("/Dialogs/CompletePanel/Stars")->getComponent<starFxController>()->isEnd);
    }
}

TEST_F(CompletionDisplay, StarsAppearOneDelayApartOnRealTime) {
    open(Kind::Dino, 2);
    completeWith(100);
    ASSERT_EQ(timeScale(), 0);
    auto* stars = find("/Dialogs/CompletePanel/Stars")->getComponent<starFxController>();
    EXPECT_EQ(starFxController::myStarFxController.get(), stars);
    frames(1);  // the display starts
    EXPECT_EQ(stars->ea, 2);
    EXPECT_EQ(starsShown(), 0);
    seconds(0.45);
    EXPECT_EQ(starsShown(), 0);
    seconds(0.1);
    EXPECT_TRUE(shown("/Dialogs/CompletePanel/Stars/S0"));
    EXPECT_EQ(starsShown(), 1);
    seconds(0.5);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_FALSE(stars->isEnd);
    seconds(0.5);
    EXPECT_TRUE(stars->isEnd);
    EXPECT_EQ(stars->currentEa, 0);
    seconds(2);
    EXPECT_EQ(starsShown(), 2);
}

TEST_F(CompletionDisplay, TheCompletionCameraTakesOverAndCirclesTheSelectedCreature) {
    DinoSelection::playerSelectionIndex = 1;  // Dino1 stands at (10, 0, 20)
    open(Kind::Dino, 4);
    Object* cam = find("/CompletionCamera");
    hud().dialogue.Complete();
    frames(1);  // the camera starts: the gameplay camera goes off, the flag is cleared
    EXPECT_FALSE(find("/Main Camera")->getComponent<Camera>()->enabled());
    EXPECT_FALSE(rotateCamera::cameraCheck);
    EXPECT_TRUE(cam->getComponent<Camera>()->enabled());
    seconds(2);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, 0}));  // game time stands still
    engine.setTimeScale(1);
    seconds(1.5);  // a quarter turn: +Z turns toward +X
    Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, -10, 0.05);
    EXPECT_NEAR(p.z, 30, 0.05);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 90, 0.5);
    rotateCamera::cameraCheck = true;
    frames(1);
    EXPECT_FALSE(cam->getComponent<Camera>()->enabled());
    const Vec3 held = cam->transform().position();
    seconds(1);
    EXPECT_EQ(cam->transform().position(), held);
}

TEST_F(CompletionDisplay, WithoutItsCreatureTheCameraStandsStill) {
    gorillaSelection::playerSelectionIndex = 3;  // the gorilla part has one creature
    open(Kind::Gorilla, 4);
    hud().dialogue.Complete();
    engine.setTimeScale(1);
    seconds(1);
    EXPECT_EQ(find("/CompletionCamera")->transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace colossal::test
