#pragma once
// The briefing prefab as the level scenes place it (tests/fixtures/people/briefing.json): the on-screen
// controls with their stick beside it. Saved progress in memory; frames of 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/StatementHandler.h"
#include "platform/core/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {

class BriefingRoom : public ::testing::Test {
protected:
    BriefingRoom() { engine.prefs = store.get(); }

    // The kind current (or none), the mode, its level and the tutorial's progress; then the scene
    // opens and runs its first frame, in which the component starts.
    void open(const CreatureKind* kind, bool challenge, int level, int firsttime = 3) {
        for (const CreatureKind& k : creatureKinds()) {
            prefs::set(k.modeKey, kind && k.kind == kind->kind ? 1 : 0);
            prefs::set(k.demoKey, kind && k.kind == kind->kind ? 1 : 0);
            prefs::set(k.currentLevelKey, kind && k.kind == kind->kind ? level : 7);
        }
        prefs::set(keys::kChallengeMode, challenge ? 1 : 0);
        prefs::set(keys::kFreeMode, challenge ? 0 : 1);
        prefs::set(keys::kFirstTime, firsttime);
        ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/people/briefing.json"));
        engine.applyPendingSwitch();
        engine.frame(1.0 / 60);
        started = engine.time().time;
    }
    void open(Kind kind, bool challenge, int level, int firsttime = 3) {
        open(&creatureKind(kind), challenge, level, firsttime);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Runs frames until `s` seconds of game time have passed since the component started.
    void untilSinceStart(double s) {
        while (engine.time().time - started + 1e-6 < s) engine.frame(1.0 / 60);
    }

    Object* find(const std::string& path) {
        Object* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    StatementHandler& briefing() { return *find("/Briefing")->getComponent<StatementHandler>(); }
    std::string typed() { return briefing().missionTextMesh->text; }
    std::string message() { return briefing().missionMessageTextMesh->text; }
    bool shown(const std::string& path) {
        Object* o = find(path);
        return o && o->activeSelf();
    }
    // Presses a control of the scene as the player would, through its bound calls.
    void click(const std::string& path) {
        Button* b = find(path)->getComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.invoke(*b, "onClick");
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine{COLOSSAL_DATA_DIR};
    double started = 0;
};

}  // namespace colossal::test
