// The level scenes as shipped: both run the same HUD, its two controllers point at the same objects,
// and every reference of the controller is wired.
#include <gtest/gtest.h>

#include "level/GameHandler.h"
#include "level/Game_Dailogue.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/prefs/PrefStore.h"
#include "services/AudioHandler.h"

namespace colossal::test {
namespace {

TEST(ShippedLevelScenes, TheBuildListPutsTheScenesWhereTheGameLoadsThem) {
    Engine engine(COLOSSAL_DATA_DIR);
    // The array is indexed by build position. Entry 0 is a placeholder that the loop skips, and
    // positions 4 and 5 are the two levels the next test loads.
    const char* names[] = {nullptr, "Home", "DinoSelection", "LevelHandler", "ENV1", "ENV2"};
    for (int i = 1; i < 6; ++i) EXPECT_EQ(engine.library().nameAt(i), names[i]) << i;
}

TEST(ShippedLevelScenes, BothLevelsWireEveryControllerReferenceTheSameWay) {
    auto store = openPrefStore(":memory:");
    for (int index : {4, 5}) {
        SCOPED_TRACE(index);
        // A fresh engine per level keeps one scene's objects out of the next, while the store
        // outlives both.
        Engine engine(COLOSSAL_DATA_DIR);
        engine.prefs = store.get();
        ASSERT_TRUE(engine.loadScene(index));
        // Loading requests the switch and this call carries it out; the frame after it lets the
        // components start before they are inspected.
        engine.applyPendingSwitch();
        engine.frame(1.0 / 60);
        Object* hud = engine.find("/HUD");
        Object* handler = engine.find("/HUD/GameHandler");
        ASSERT_TRUE(hud && handler);
        auto* gd = hud->getComponent<Game_Dailogue>();
        auto* gh = handler->getComponent<GameHandler>();
        ASSERT_TRUE(gd && gh);
        // Each controller owns its own set of references, so equal values below mean two sets
        // wired alike, not one set seen twice.
        EXPECT_NE(&gh->dialogue, &gd->dialogue);
        // Walking the registered fields means a newly added reference is checked without editing
        // this test. GameHandler must have a field of the same name, since the lookup result is
        // used directly.
        for (const FieldInfo& f : Registry::of<Game_Dailogue>().fields) {
            if (f.name == "asyn") continue;  // made at run time
            const Json value = f.get(*gd);
            EXPECT_FALSE(value.is_null() || value == "" || value == Json::array()) << f.name << " is not set";
            EXPECT_EQ(gh->type().findField(f.name)->get(*gh), value) << f.name;
        }
        EXPECT_NE(gh->SText.get(), nullptr);
        EXPECT_NE(gh->Level.get(), nullptr);
        // The level table addresses signal groups 0 to 4, HUD targets 0 to 3 and checks 0 and 1,
        // which these sizes cover.
        EXPECT_EQ(gd->dialogue.leveling.size(), 5u);
        EXPECT_EQ(gd->dialogue.targets.size(), 4u);
        EXPECT_EQ(gd->dialogue.checkTargets.size(), 2u);
        EXPECT_TRUE(AudioHandler::instance);
    }
}

}  // namespace
}  // namespace colossal::test
