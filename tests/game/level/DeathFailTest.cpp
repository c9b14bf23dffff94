// The failure that follows the creature's death: the fail dialog 5 s later, once, and its controls.
#include "LevelFixture.h"
#include "level/GameDialogs.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"

namespace colossal::test {
namespace {

class DeathFail : public LevelSceneWithSound {
protected:
    GameManager& manager() { return *GameManager::instance; }
    GameDialogs& dialogs() { return *GameDialogs::instance; }
    int count(const std::string& line) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), line));
    }
};

TEST_F(DeathFail, TheFailDialogFollowsFiveSecondsAfterTheDeathOnce) {
    open(Kind::Dino, 3);
    ASSERT_TRUE(GameManager::instance && GameDialogs::instance);
    auto* music = find("/Main Camera")->getComponent<AudioSource>();
    music->loop = true;
    music->play();
    manager().OnFailAfter(5);
    manager().OnFailAfter(5);  // a second death call: the dialog still comes once
    seconds(4.9);
    EXPECT_FALSE(shown("/DeathPanel"));
    EXPECT_TRUE(music->isPlaying());
    seconds(0.2);
    EXPECT_TRUE(shown("/DeathPanel"));
    EXPECT_FALSE(shown("/UI/Controls"));
    EXPECT_FALSE(shown("/UI/PauseButton"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(dialogs().diaCalled);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(count("audio.one-shot /FailDialogs fail"), 1);
    music->play();
    dialogs().Dia_Failed();  // stops the camera's sound again, nothing more
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(count("audio.one-shot /FailDialogs fail"), 1);
}

TEST_F(DeathFail, TheDialogsControlsLeaveTheLevel) {
    const struct {
        void (GameManager::*tap)();
        const char* scene;
    } cases[] = {{&GameManager::OnTapMain, "DinoSelection"},
                 {&GameManager::OnTapNext, "DinoSelection"},  // after the ENV1 level comes the selection
                 {&GameManager::OnTapRestart, "ENV1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        engine.setTimeScale(1);
        open(Kind::Dino, 3);
        manager().OnFailAfter(0);
        frames(2);
        ASSERT_EQ(timeScale(), 0);
        sounds.clear();
        Scene* before = engine.scene();
        (manager().*c.tap)();
        for (int i = 0; i < 5 && engine.scene() == before; ++i) frames(1);
        EXPECT_NE(engine.scene(), before);
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(sounds.front(), "audio.one-shot /FailDialogs click");
    }
    EXPECT_EQ(timeScale(), 1);  // the restart runs the clock again
}

TEST_F(DeathFail, NextFromTheSecondLevelSceneGoesToTheIndexAfterIt) {
    set(keys::kDinoMode, 1);
    ASSERT_TRUE(engine.loadScene("ENV2"));
    engine.applyPendingSwitch();
    auto* o = engine.scene()->createObject("GameManager");
    auto* gm = o->addComponent<GameManager>();
    gm->OnTapNext();  // index 6 is not in the build list: a warning, the scene stays
    frames(2);
    EXPECT_EQ(sceneName(), "ENV2");
}

TEST_F(DeathFail, WithoutTheDialogsTheFailIsSkipped) {
    open(Kind::Dino, 3);
    Component::destroy(find("/FailDialogs"));
    frames(1);
    EXPECT_FALSE(GameDialogs::instance);
    manager().OnFail();
    EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace colossal::test
