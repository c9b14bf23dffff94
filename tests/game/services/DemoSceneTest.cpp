/*
 * Plays the shipped Demo scene with a tween system and checks where its menu animations end. The
 * scene is loaded and switched to, its objects and wiring are looked up, then frames of a sixtieth
 * of a second advance the animations. The checks share one running clock, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "services/Ondisable.h"
#include "services/panelDelay.h"

namespace colossal::test {
namespace {

// The demo scene as shipped: its menu animations are wired to the right objects and play out.
TEST(DemoScene, MenuAnimationsPlayOutOnTheShippedData) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<TweenSystem>());
    ASSERT_TRUE(engine.loadScene("Demo"));
    engine.applyPendingSwitch();
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name, "Demo");

    Object* loading = engine.find("/Canvas/Loading");
    Object* group = engine.find("/Canvas/DropGroup");
    Object* play = engine.find("/Canvas/Slide/Play");
    Object* settings = engine.find("/Canvas/Settings");
    ASSERT_TRUE(loading && group && play && settings);
    auto* delay = loading->getComponent<panelDelay>();
    ASSERT_NE(delay, nullptr);
    ASSERT_TRUE(delay->Bar);
    EXPECT_EQ(delay->Bar->type().findField("fillMethod")->get(*delay->Bar), "horizontal");
    EXPECT_EQ(delay->Bar->fillAmount(), 0);
    EXPECT_EQ(settings->getComponent<Ondisable>()->gameObject.get(), group);
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    Ref<Object> sparkle(engine.find("/Sparkle"));
    ASSERT_TRUE(sparkle);

    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(group->transform().localPosition(), (Vec3{340, 0, 0}));
    EXPECT_EQ(play->transform().localPosition(), (Vec3{0, 120, 0}));
    // 125 frames in total, about 2.1 seconds: the loading panel is hidden but the sparkle still
    // exists. Sixty more frames reach about 3.1 seconds and it is gone.
    for (int i = 0; i < 95; ++i) engine.frame(1.0 / 60);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(sparkle);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_FALSE(sparkle);
}

}  // namespace
}  // namespace colossal::test
