// Hit-stop, camera shake and its setting: how a blow is felt, and that none of it takes over the time
// scale that the pause dialogs and the capture own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "MenuFixture.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "services/CameraShake.h"
#include "services/HitStop.h"
#include "services/SettingPanel.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

class Impact : public MenuScene {
protected:
    Impact() {
        prefsStore = openPrefStore(":memory:");
        engine.prefs = prefsStore.get();
    }
    // A run that draws: the hit-stop is something to see and does nothing without a renderer.
    void drawing() {
        engine.rendering = true;
        engine.addSystem(std::make_unique<RenderSystem>(*backend));
    }
    HitStop* hitStop() {
        auto* h = make("Effects")->addComponent<HitStop>();
        open();
        frames(1);
        return h;
    }

    std::unique_ptr<PrefStore> prefsStore;
    std::unique_ptr<RenderBackend> backend = makeNullRenderer();
};

TEST_F(Impact, AHitStopSlowsTimeForItsRealSecondsThenGivesItBack) {
    drawing();
    HitStop* stop = hitStop();
    stop->Stop(0.05f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, stop->slowScale);
    frames(2);  // 33 ms of real time
    EXPECT_FLOAT_EQ(engine.time().timeScale, stop->slowScale);
    frames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(stop->stopping());
    // Capped: a huge request holds no longer than maxSeconds.
    stop->Stop(100);
    frames(static_cast<int>(stop->maxSeconds * 60) + 2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(Impact, TheTimeScaleOfPausesAndSlowMotionAlwaysWins) {
    drawing();
    HitStop* stop = hitStop();
    struct Case {
        const char* what;
        float before;       // the scale when the blow lands (-1: a normal 1)
        float during;       // set by someone else while it holds (-1: nobody)
        float expectAfter;  // the scale once it would have ended
    };
    const Case cases[] = {
        {"paused while it holds", -1, 0, 0},
        {"capture's slow motion while it holds", -1, 0.5f, 0.5f},
        {"a blow during a pause", 0, -1, 0},
        {"a blow during slow motion", 0.5f, -1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.setTimeScale(c.before < 0 ? 1 : c.before);
        stop->Stop(0.05f);
        if (c.during >= 0) engine.setTimeScale(c.during);
        frames(10);
        EXPECT_FLOAT_EQ(engine.time().timeScale, c.expectAfter);
        engine.setTimeScale(1);
        frames(10);
    }
}

TEST_F(Impact, AHitStopEndingWithTheSceneGivesTheTimeBack) {
    drawing();
    hitStop()->Stop(0.1f);
    open();  // the level ends while it holds; the time scale survives scene loads
    frames(1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(Impact, WithoutAPictureAHitStopChangesNoFramesGameTime) {
    HitStop* stop = hitStop();  // no renderer
    stop->Stop(0.05f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(stop->stopping());
}

TEST_F(Impact, TheShakeMovesOnlyThePictureAndDiesAway) {
    Object* cam = make("Main Camera");
    auto* camera = cam->addComponent<Camera>();
    auto* shake = cam->addComponent<CameraShake>();
    cam->transform().setPosition({1, 2, 3});
    open();
    frames(1);
    shake->Shake(0.8f);
    frames(3);
    EXPECT_GT(camera->viewOffset.length(), 0.01f);
    EXPECT_EQ(cam->transform().position(), (Vec3{1, 2, 3}));  // the follow and the input never see it
    frames(120);                                              // two seconds: trauma lost at `decay` a second
    EXPECT_FLOAT_EQ(shake->trauma(), 0);
    EXPECT_EQ(camera->viewOffset, Vec3{});
    EXPECT_FLOAT_EQ(camera->viewRoll, 0);
    // A pause stills it at once.
    shake->Shake(1);
    frames(1);
    engine.setTimeScale(0);
    frames(1);
    EXPECT_EQ(camera->viewOffset, Vec3{});
}

TEST_F(Impact, APunchInPushesThePictureForwardBrieflyAndFollowsTheSwitch) {
    Object* cam = make("Main Camera");
    auto* camera = cam->addComponent<Camera>();
    auto* shake = cam->addComponent<CameraShake>();
    open();
    frames(1);
    shake->Punch(6);
    float deepest = 0;
    for (int f = 0; f < 12; ++f) {
        frames(1);
        EXPECT_NEAR(camera->viewOffset.x, 0, 1e-5f);
        deepest = std::max(deepest, camera->viewOffset.z);
    }
    EXPECT_GT(deepest, 4.5f);
    EXPECT_LE(deepest, 6.0f);
    shake->Punch(1);  // a shallower one while it holds changes nothing
    frames(60);
    EXPECT_EQ(camera->viewOffset, Vec3{}) << "gone within a second";
    CameraShake::shakeOn = false;
    shake->Punch(6);
    frames(3);
    EXPECT_EQ(camera->viewOffset, Vec3{});
    CameraShake::shakeOn = true;
}

TEST_F(Impact, TheShakeSwitchIsSavedAndReadAtTheNextLevel) {
    Object* panel = make("Settings");
    Object* on = make("ShakeOn");
    Object* off = make("ShakeOff");
    auto* onButton = on->addComponent<Button>();
    auto* offButton = off->addComponent<Button>();
    auto* settings = panel->addComponent<SettingPanel>();
    settings->shakeON = on;
    settings->shakeOFF = off;
    Object* cam = make("Main Camera");
    cam->addComponent<Camera>();
    cam->addComponent<CameraShake>();
    open();
    frames(1);
    // Never set: on, and the ON button shows it by not taking presses.
    EXPECT_TRUE(CameraShake::shakeOn);
    EXPECT_FALSE(onButton->interactable);
    EXPECT_TRUE(offButton->interactable);

    settings->Shakefun();
    EXPECT_FALSE(CameraShake::shakeOn);
    EXPECT_EQ(prefs::get(keys::kCameraShake), 2);
    EXPECT_TRUE(onButton->interactable);
    EXPECT_FALSE(offButton->interactable);
    CameraShake::instance->Shake(1);
    EXPECT_FLOAT_EQ(CameraShake::instance->trauma(), 0);

    // The next level's camera reads the saved setting.
    CameraShake::shakeOn = true;
    make("Main Camera")->addComponent<CameraShake>();
    open();
    frames(1);
    EXPECT_FALSE(CameraShake::shakeOn);

    settings = nullptr;
    prefs::set(keys::kCameraShake, 1);
    make("Main Camera")->addComponent<CameraShake>();
    open();
    frames(1);
    EXPECT_TRUE(CameraShake::shakeOn);
}

}  // namespace
}  // namespace colossal::test
